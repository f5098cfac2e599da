-- qLegendaHabilitacoes: the destinations legend over the scratch rows staged under key 4
-- (legend_staging.sql). Columns PRIORIDADE, SIGLA, DESCRICAO, QTDE. No parameters.
select cast(DA.PRIORIDADE as double precision) as PRIORIDADE,
       DA.SIGLA,
       DA.DESCRICAO,
       cast(sum(CL.NUMERO) as double precision) as QTDE
  from talvo_pec.destino_abate DA
  join talvo.clausula_in CL on CL.CARACTER = DA.SIGLA
 where CL.CHAVE = 4
   and DA.PRIORIDADE is not null
 group by DA.PRIORIDADE, DA.SIGLA, DA.DESCRICAO
 order by DA.PRIORIDADE, DA.SIGLA collate "C", DA.DESCRICAO collate "C"
