-- Q_LinhaProducao: the production lines the user may choose. Active lines of process type
-- "M" of a company the session may see, the current company's lines first.
-- Columns ID_LINHA_PRODUCAO, CODIGO_EMPRESA, DESCRICAO, CAMPO_ORDEM. No parameters.
select /*PRG#8422*/ *
  from (select l.id_linha_producao,
               l.codigo_empresa,
               l.descricao as descricao,
               case when l.codigo_empresa = talvo.pkg_talvo_get_empresa() then 1 else 2 end as campo_ordem
          from talvo_pcp.linha_producao l
          join talvo_fis.empresa e on l.codigo_empresa = e.codigo_empresa
         where l.Ativa = 1
           and talvo.permissao_empresa(e.codigo_empresa) = 1
           and l.tipo_processo = 'M') linhas
 order by campo_ordem, descricao, id_linha_producao
