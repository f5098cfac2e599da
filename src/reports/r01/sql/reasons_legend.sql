-- Q_Legenda: the reasons legend of the day and line, from four sources: disqualified animal
-- records (DIA), heads declared on a guide beyond its animal records (SEM_DIA, reason "SB"),
-- disqualified guides (GTA) and sanitary slaughters (ABATE SANITARIO).
-- {declared_heads} stands for the heads a guide g declares (r01::withSums()).
-- Columns MOTIVO, DESCRICAO, QTDE. Parameters DATA_ABATE (date), ID_LINHA_PRODUCAO.
with GT as materialized (
  -- the guides of the day's lots on the line, each with the heads it declares
  select g.id_gta, g.desclassificado, {declared_heads} as DECLARADA
    from talvo_pec.gta g
    join talvo_pec.lote_abate l on g.id_lote_abate = l.id_lote_abate
    join talvo_pec.ordem_compra_gado o on o.id_ordem_compra_gado = l.id_ordem_compra_gado
   where l.data = cast(:DATA_ABATE as date)
     and o.id_linha_producao = cast(:id_linha_producao as numeric)
), GC as materialized (
  -- the qualified ones with the animal records each has, counted once per guide
  select GT.DECLARADA, (select count(*) from talvo_pec.dia d where d.id_gta = GT.id_gta) as REGISTRADA
    from GT
   where GT.desclassificado = 0
)
select cast(F.MOTIVO as double precision) as MOTIVO,
       F.DESCRICAO,
       cast(sum(F.QTDE) as double precision) as QTDE
  from (select M.codigo as MOTIVO, M.descricao as DESCRICAO, sum(DH.QTDE) as QTDE
          -- the records counted per reason before the reason is looked up, so that no plan
          -- walks the day's records once per reason
          from (select HD.motivo_desclassificacao as SIGLA, count(*) as QTDE
                  from talvo_pec.dia D
                  join talvo_pec.historico_anomalia_dia HD on HD.ID_DIA = D.ID_DIA
                 where D.ID_GTA in (select g.Id_Gta
                                      from talvo_pec.gta g
                                      join talvo_pec.recebimento_gado r on g.id_recebimento_gado = r.id_recebimento_gado
                                      join talvo_pec.item_recebimento_gado ir on r.id_recebimento_gado = ir.id_recebimento_gado
                                      join talvo_pec.lote_abate_curral lc on ir.id_item_recebimento_gado = lc.id_item_recebimento_gado
                                      join talvo_pec.lote_abate l on lc.id_lote_abate = l.id_lote_abate
                                      join talvo_pec.ordem_compra_gado o on r.id_ordem_compra_gado = o.id_ordem_compra_gado
                                     where l.data = cast(:DATA_ABATE as date)
                                       and o.id_linha_producao = cast(:id_linha_producao as numeric))
                   and D.desclassificado = 1
                   and not exists (select 1
                                     from talvo_pec.gta GD
                                     join talvo_pec.motivo_desclassificacao MG on MG.sigla = GD.motivo_desclassificacao
                                    where GD.id_gta = D.ID_GTA
                                      and GD.desclassificado = 1
                                      and GD.motivo_desclassificacao = D.motivo_desclassificacao)
                 group by HD.motivo_desclassificacao) DH
          join talvo_pec.motivo_desclassificacao M on M.sigla = DH.SIGLA
         where M.VISIB_CURRAL = 1
         group by M.codigo, M.descricao
        union all
        select M.codigo, M.descricao, sum(GC.DECLARADA - GC.REGISTRADA)
          from GC
          join talvo_pec.motivo_desclassificacao M on M.sigla = 'SB'
         where GC.REGISTRADA > 0
           and GC.DECLARADA > GC.REGISTRADA
         group by M.codigo, M.descricao
        union all
        select M.codigo, M.descricao, sum(GM.DECLARADA)
          from (select distinct GT.id_gta, GT.DECLARADA, hg.motivo_desclassificacao as SIGLA
                  from GT
                  join talvo_pec.historico_anomalia_gta hg on hg.id_gta = GT.id_gta
                 where GT.desclassificado = 1) GM
          join talvo_pec.motivo_desclassificacao M on M.sigla = GM.SIGLA
         group by M.codigo, M.descricao
        union all
        -- a sanitary slaughter weighs as many as its lot's slaughter records bound for a traceable
        -- destination, looked up only for the lots that have one (a zero leaves the outer sum as it is)
        select MS.ID_MOTIVO_ABATE_SANITARIO, MS.DESCRICAO,
               sum((select count(*)
                      from talvo_pec.registro_abate R
                      join talvo_pec.destino_abate DA on DA.ID_DESTINO_ABATE = coalesce(R.PROCEDENCIA_CURRAL, LA.ID_DESTINO_ABATE)
                     where R.ID_LOTE_ABATE = AB.ID_LOTE_ABATE
                       and DA.CLASSIFICACAO_RASTREABILIDADE is not null))
          from talvo_pec.abate_sanitario AB
          join talvo_pec.motivo_abate_sanitario MS on MS.ID_MOTIVO_ABATE_SANITARIO = AB.ID_MOTIVO_ABATE_SANITARIO
          join talvo_pec.lote_abate LA on AB.ID_LOTE_ABATE = LA.ID_LOTE_ABATE
          join talvo_pec.ordem_compra_gado O on O.ID_ORDEM_COMPRA_GADO = LA.ID_ORDEM_COMPRA_GADO
         where LA.DATA = cast(:DATA_ABATE as date)
           and O.ID_LINHA_PRODUCAO = cast(:ID_LINHA_PRODUCAO as numeric)
         group by MS.ID_MOTIVO_ABATE_SANITARIO, MS.DESCRICAO) F
 group by F.MOTIVO, F.DESCRICAO
having sum(F.QTDE) > 0
 order by F.MOTIVO, F.DESCRICAO collate "C"
