-- Tables of the suite's database, SQLite edition: one file, the object schema.name
-- named schema__name. Dates are ISO texts ('YYYY-MM-DD', 'YYYY-MM-DD HH:MM:SS').
-- The routines are C++ functions registered on every connection (src/hostdb:
-- sqlitesession.cpp for the session routines, sqlitecattle.cpp for the cattle module's),
-- and the session set-up there also creates the per-connection scratch table
-- talvo__clausula_in.


-- Registry ------------------------------------------------------------------

create table talvo_ven__entidade (
  id_entidade        integer primary key,
  nome               text not null,
  cpf_cnpj           text,
  tipo_pessoa        text not null default 'F'
);

create table talvo_fin__cidade (
  id_cidade          integer primary key,
  descricao          text not null,
  uf                 text not null
);

-- A postal code may lack its city (codigo_cidade null).
create table talvo_fin__cep (
  cep                text primary key,
  logradouro         text,
  codigo_cidade      integer references talvo_fin__cidade
);

create table talvo_fis__empresa (
  codigo_empresa     integer primary key,
  razao_social       text not null,
  nome_fantasia      text,
  cnpj               text,
  sif                text,
  cidade             text,
  uf                 text,
  logotipo           blob
);

create table talvo_pcp__linha_producao (
  id_linha_producao  integer primary key,
  codigo_empresa     integer not null references talvo_fis__empresa,
  descricao          text not null,
  ativa              integer not null default 1,
  tipo_processo      text not null,
  sif                text,
  local_producao     text
);
create index linha_producao_empresa_ix on talvo_pcp__linha_producao (codigo_empresa);

-- Per-company settings of the cattle module; data_emissao_relatorio = 1 prints the
-- emission text on report footers.
create table talvo_pec__parametros (
  codigo_empresa          integer primary key references talvo_fis__empresa,
  data_emissao_relatorio  integer
);

-- Slaughter destinations (markets). A destination without classificacao_rastreabilidade
-- takes no part in traceability reports; one without prioridade sorts last.
create table talvo_pec__destino_abate (
  id_destino_abate               integer primary key,
  sigla                          text not null,
  descricao                      text not null,
  prioridade                     integer,
  classificacao_rastreabilidade  text
);

create table talvo_pec__especie_gado (
  id_especie_gado    integer primary key,
  descricao          text not null,
  sexo               text
);

create table talvo_pec__motivo_desclassificacao (
  codigo             integer primary key,
  sigla              text not null unique,
  descricao          text not null,
  visib_curral       integer not null default 0
);

create table talvo_pec__motivo_abate_sanitario (
  id_motivo_abate_sanitario  integer primary key,
  descricao                  text not null
);

-- The postal code is free text: it need not exist in talvo_fin__cep.
create table talvo_pec__propriedade_rural (
  id_propriedade_rural  integer primary key,
  descricao             text not null,
  cep                   text,
  id_entidade           integer references talvo_ven__entidade,
  inscricao_estadual    text
);

-- Purchasing and receiving ------------------------------------------------------

create table talvo_pec__ordem_compra_gado (
  id_ordem_compra_gado      integer primary key,
  codigo_empresa            integer not null references talvo_fis__empresa,
  id_linha_producao         integer not null references talvo_pcp__linha_producao,
  numero                    integer not null,
  data_compra               text not null,
  id_entidade_proprietario  integer references talvo_ven__entidade,
  id_entidade_acessor       integer references talvo_ven__entidade
);
create index ordem_compra_gado_linha_ix on talvo_pec__ordem_compra_gado (id_linha_producao);

create table talvo_pec__lote_abate (
  id_lote_abate           integer primary key,
  id_ordem_compra_gado    integer not null references talvo_pec__ordem_compra_gado,
  data                    text not null,
  sequencia               integer not null,
  id_destino_abate        integer references talvo_pec__destino_abate,
  id_entidade_pecuarista  integer references talvo_ven__entidade
);
create index lote_abate_data_ix on talvo_pec__lote_abate (data);
create index lote_abate_ordem_ix on talvo_pec__lote_abate (id_ordem_compra_gado);

create table talvo_pec__recebimento_gado (
  id_recebimento_gado   integer primary key,
  id_ordem_compra_gado  integer not null references talvo_pec__ordem_compra_gado,
  id_propriedade_rural  integer not null references talvo_pec__propriedade_rural,
  data_chegada          text not null,
  placa_veiculo         text
);
create index recebimento_gado_ordem_ix on talvo_pec__recebimento_gado (id_ordem_compra_gado);

create table talvo_pec__item_recebimento_gado (
  id_item_recebimento_gado  integer primary key,
  id_recebimento_gado       integer not null references talvo_pec__recebimento_gado,
  id_especie_gado           integer not null references talvo_pec__especie_gado,
  quantidade                integer not null
);
create index item_recebimento_gado_receb_ix on talvo_pec__item_recebimento_gado (id_recebimento_gado);

-- Allocation of received cattle to a lot's pens; situacao 'C' confirmed, 'X' cancelled.
create table talvo_pec__lote_abate_curral (
  id_lote_abate_curral      integer primary key,
  id_lote_abate             integer not null references talvo_pec__lote_abate,
  id_item_recebimento_gado  integer not null references talvo_pec__item_recebimento_gado,
  curral                    text not null,
  situacao                  text not null,
  quantidade                integer,
  quantidade_rejeitado      integer,
  quantidade_emergencia     integer,
  quantidade_morto          integer
);
create index lote_abate_curral_lote_ix on talvo_pec__lote_abate_curral (id_lote_abate);
create index lote_abate_curral_item_ix on talvo_pec__lote_abate_curral (id_item_recebimento_gado);

-- Animal transit guides (GTA). Declared heads per age range and sex in faixaN_m/faixaN_f.
-- motivo_desclassificacao holds a reason's sigla and need not name an existing reason.
create table talvo_pec__gta (
  id_gta                   integer primary key,
  id_recebimento_gado      integer not null references talvo_pec__recebimento_gado,
  id_lote_abate            integer references talvo_pec__lote_abate,
  numero                   integer not null,
  serie                    text,
  uf                       text,
  data_emissao             text,
  desclassificado          integer not null default 0,
  motivo_desclassificacao  text,
  faixa1_m integer, faixa2_m integer, faixa3_m integer, faixa4_m integer, faixa5_m integer,
  faixa1_f integer, faixa2_f integer, faixa3_f integer, faixa4_f integer, faixa5_f integer
);
create index gta_recebimento_ix on talvo_pec__gta (id_recebimento_gado);
create index gta_lote_ix on talvo_pec__gta (id_lote_abate);

-- Per-animal identification records (DIA) of a guide.
create table talvo_pec__dia (
  id_dia                   integer primary key,
  id_gta                   integer not null references talvo_pec__gta,
  brinco                   text,
  sexo                     text,
  desclassificado          integer not null default 0,
  motivo_desclassificacao  text
);
create index dia_gta_ix on talvo_pec__dia (id_gta);

-- Anomaly histories; an entry with id_destino_abate sends the animal (or the whole
-- guide) to that destination.
create table talvo_pec__historico_anomalia_dia (
  id_historico_anomalia_dia  integer primary key,
  id_dia                     integer not null references talvo_pec__dia,
  motivo_desclassificacao    text not null,
  data_hora                  text not null,
  id_destino_abate           integer references talvo_pec__destino_abate,
  observacao                 text
);
-- Latest entry of a record first: the destination routine reads one entry per record.
create index historico_anomalia_dia_dia_ix on talvo_pec__historico_anomalia_dia (id_dia, data_hora, id_historico_anomalia_dia);

create table talvo_pec__historico_anomalia_gta (
  id_historico_anomalia_gta  integer primary key,
  id_gta                     integer not null references talvo_pec__gta,
  motivo_desclassificacao    text not null,
  data_hora                  text not null,
  id_destino_abate           integer references talvo_pec__destino_abate,
  observacao                 text
);
create index historico_anomalia_gta_gta_ix on talvo_pec__historico_anomalia_gta (id_gta, data_hora, id_historico_anomalia_gta);

-- Slaughter ---------------------------------------------------------------------

-- One row per animal slaughtered; procedencia_curral is the destination decided at
-- the pens (null: the lot's destination).
create table talvo_pec__registro_abate (
  id_registro_abate   integer primary key,
  id_lote_abate       integer not null references talvo_pec__lote_abate,
  sequencia_abate     integer not null,
  id_dia              integer references talvo_pec__dia,
  procedencia_curral  integer references talvo_pec__destino_abate,
  data_hora_abate     text
);
create index registro_abate_lote_ix on talvo_pec__registro_abate (id_lote_abate);

create table talvo_pec__abate_sanitario (
  id_abate_sanitario         integer primary key,
  id_lote_abate              integer not null references talvo_pec__lote_abate,
  id_motivo_abate_sanitario  integer not null references talvo_pec__motivo_abate_sanitario,
  quantidade                 integer not null default 1,
  data_hora                  text
);
create index abate_sanitario_lote_ix on talvo_pec__abate_sanitario (id_lote_abate);

-- Suite administration ----------------------------------------------------------

-- Which database users (upper case, as USER gives them) may see which company.
create table talvo__usuario_empresa (
  usuario         text not null,
  codigo_empresa  integer not null references talvo_fis__empresa,
  primary key (usuario, codigo_empresa)
);

-- Offset in seconds added to the server clock by talvo__sysdate(); one row.
create table talvo__ajuste_relogio (
  id        integer primary key default 1 check (id = 1),
  segundos  integer not null default 0
);
insert into talvo__ajuste_relogio (id, segundos) values (1, 0);

-- Salted SHA-256 of the role password; only the owner's sessions read it.
create table talvo__senha_role (
  nome_role  text primary key,
  sal        text not null,
  hash       text not null
);
