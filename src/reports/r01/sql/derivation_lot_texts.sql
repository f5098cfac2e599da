-- The lot-level texts of the derivation on PostgreSQL, put in place of {lot_texts} in
-- derivation.sql (SQLite calls its routines per group instead; see r01derivation.cpp).
-- LO: the day's lots of the line. GL: each lot's guides, linked to it directly or
-- through its confirmed pen allocations, received for the lot's purchase order.
-- LG: the guide numbers in ascending order, every number (P_LISTAR_GTA_SERIE 1) or
-- runs of consecutive numbers as "first-last" (a number less its rank is the same
-- along a run). LC: the pens, shorter names first. OC: the non-conformities of the
-- lot's guides (disqualified records one each, disqualified guides without records
-- their declared heads) with each one's next destination; LM: per reason visible at
-- the pens, of the lot's own destination, "count - reason" lines, most first.
-- GA: the guides of the day (of R and of GL); HDD and HGD: the destination of the
-- latest anomaly entry naming one, of each of their records and of each guide.
-- LT: the three texts per lot.
LO as materialized (
  select l.id_lote_abate, l.id_ordem_compra_gado, l.id_destino_abate
    from talvo_pec.lote_abate l
    join talvo_pec.ordem_compra_gado o on o.id_ordem_compra_gado = l.id_ordem_compra_gado
   where l.data = cast(:DATA_ABATE as date)
     and o.id_linha_producao = cast(:ID_LINHA_PRODUCAO as numeric)
),
GL as materialized (
  select LO.id_lote_abate, LO.id_destino_abate, g.id_gta
    from LO
    join talvo_pec.gta g on g.id_lote_abate = LO.id_lote_abate
    join talvo_pec.recebimento_gado r on r.id_recebimento_gado = g.id_recebimento_gado
   where r.id_ordem_compra_gado = LO.id_ordem_compra_gado
  union
  select LO.id_lote_abate, LO.id_destino_abate, g.id_gta
    from LO
    join talvo_pec.lote_abate_curral lc on lc.id_lote_abate = LO.id_lote_abate
    join talvo_pec.item_recebimento_gado ir on ir.id_item_recebimento_gado = lc.id_item_recebimento_gado
    join talvo_pec.gta g on g.id_recebimento_gado = ir.id_recebimento_gado
    join talvo_pec.recebimento_gado r on r.id_recebimento_gado = g.id_recebimento_gado
   where lc.situacao = 'C'
     and r.id_ordem_compra_gado = LO.id_ordem_compra_gado
),
GN as (
  select distinct GL.id_lote_abate, g.numero
    from GL
    join talvo_pec.gta g on g.id_gta = GL.id_gta
),
LG as (
  select GN.id_lote_abate, string_agg(cast(GN.numero as text), ', ' order by GN.numero) as GTA
    from GN
   where coalesce(cast(:P_LISTAR_GTA_SERIE as numeric), 0) = 1
   group by GN.id_lote_abate
  union all
  select I.id_lote_abate,
         string_agg(case when I.ULTIMO > I.PRIMEIRO then concat(I.PRIMEIRO, '-', I.ULTIMO) else cast(I.PRIMEIRO as text) end,
                    ', ' order by I.PRIMEIRO) as GTA
    from (select S.id_lote_abate, min(S.numero) as PRIMEIRO, max(S.numero) as ULTIMO
            from (select GN.id_lote_abate, GN.numero,
                         GN.numero - row_number() over (partition by GN.id_lote_abate order by GN.numero) as ILHA
                    from GN) S
           group by S.id_lote_abate, S.ILHA) I
   where coalesce(cast(:P_LISTAR_GTA_SERIE as numeric), 0) <> 1
   group by I.id_lote_abate
),
LC as (
  select C.id_lote_abate, string_agg(C.curral, ', ' order by length(C.curral), C.curral collate "C") as CURRAL
    from (select distinct lc.id_lote_abate, lc.curral
            from LO
            join talvo_pec.lote_abate_curral lc on lc.id_lote_abate = LO.id_lote_abate
           where lc.situacao = 'C') C
   group by C.id_lote_abate
),
GA as materialized (
  select R.id_gta from R
  union
  select GL.id_gta from GL
),
HDD as materialized (
  select distinct on (hd.id_dia) hd.id_dia, hd.id_destino_abate
    from GA
    join talvo_pec.dia d on d.id_gta = GA.id_gta
    join talvo_pec.historico_anomalia_dia hd on hd.id_dia = d.id_dia
   where hd.id_destino_abate is not null
   order by hd.id_dia, hd.data_hora desc, hd.id_historico_anomalia_dia desc
),
HGD as materialized (
  select distinct on (hg.id_gta) hg.id_gta, hg.id_destino_abate
    from GA
    join talvo_pec.historico_anomalia_gta hg on hg.id_gta = GA.id_gta
   where hg.id_destino_abate is not null
   order by hg.id_gta, hg.data_hora desc, hg.id_historico_anomalia_gta desc
),
OC as (
  select GL.id_lote_abate, GL.id_destino_abate as destino_lote, d.motivo_desclassificacao as sigla, cast(1 as numeric) as quantidade,
         coalesce(HDD.id_destino_abate, HGD.id_destino_abate, GL.id_destino_abate) as destino
    from GL
    join talvo_pec.dia d on d.id_gta = GL.id_gta
    left join HDD on HDD.id_dia = d.id_dia
    left join HGD on HGD.id_gta = d.id_gta
   where d.desclassificado = 1 and d.motivo_desclassificacao is not null
  union all
  select GL.id_lote_abate, GL.id_destino_abate, g.motivo_desclassificacao,
         {declared_heads},
         coalesce(HGD.id_destino_abate, GL.id_destino_abate)
    from GL
    join talvo_pec.gta g on g.id_gta = GL.id_gta
    left join HGD on HGD.id_gta = g.id_gta
   where g.desclassificado = 1 and g.motivo_desclassificacao is not null
     and not exists (select 1 from talvo_pec.dia d where d.id_gta = g.id_gta)
),
LM as (
  select T.id_lote_abate, string_agg(concat(T.TOTAL, ' - ', T.sigla), chr(10) order by T.TOTAL desc, T.sigla collate "C") as MOTIVO
    from (select OC.id_lote_abate, OC.sigla, sum(OC.quantidade) as TOTAL
            from OC
           where exists (select 1 from talvo_pec.motivo_desclassificacao m where m.sigla = OC.sigla and m.visib_curral = 1)
             and (coalesce(OC.destino_lote, 0) = 0 or OC.destino = OC.destino_lote)
           group by OC.id_lote_abate, OC.sigla
          having sum(OC.quantidade) > 0) T
   group by T.id_lote_abate
),
LT as materialized (
  select LO.id_lote_abate, LG.GTA, LC.CURRAL, LM.MOTIVO
    from LO
    left join LG on LG.id_lote_abate = LO.id_lote_abate
    left join LC on LC.id_lote_abate = LO.id_lote_abate
    left join LM on LM.id_lote_abate = LO.id_lote_abate
),
