-- Tables of the suite's database, PostgreSQL edition. Run by the installer as the
-- database owner inside one transaction; the routines and privileges follow in
-- postgres_routines.sql.

create schema talvo;
create schema talvo_fis;
create schema talvo_pcp;
create schema talvo_pec;
create schema talvo_fin;
create schema talvo_ven;

-- Registry ------------------------------------------------------------------

create table talvo_ven.entidade (
  id_entidade        numeric(10,0) primary key,
  nome               varchar(200) not null,
  cpf_cnpj           varchar(14),
  tipo_pessoa        varchar(1) not null default 'F'
);

create table talvo_fin.cidade (
  id_cidade          numeric(7,0) primary key,
  descricao          varchar(40) not null,
  uf                 varchar(2) not null
);

-- A postal code may lack its city (codigo_cidade null).
create table talvo_fin.cep (
  cep                varchar(8) primary key,
  logradouro         varchar(100),
  codigo_cidade      numeric(7,0) references talvo_fin.cidade
);

create table talvo_fis.empresa (
  codigo_empresa     numeric(6,0) primary key,
  razao_social       varchar(100) not null,
  nome_fantasia      varchar(60),
  cnpj               varchar(14),
  sif                varchar(20),
  cidade             varchar(40),
  uf                 varchar(2),
  logotipo           bytea
);

create table talvo_pcp.linha_producao (
  id_linha_producao  numeric(10,0) primary key,
  codigo_empresa     numeric(6,0) not null references talvo_fis.empresa,
  descricao          varchar(60) not null,
  ativa              numeric(1,0) not null default 1,
  tipo_processo      varchar(1) not null,
  sif                varchar(20),
  local_producao     varchar(100)
);
create index linha_producao_empresa_ix on talvo_pcp.linha_producao (codigo_empresa);

-- Per-company settings of the cattle module; data_emissao_relatorio = 1 prints the
-- emission date on report footers.
create table talvo_pec.parametros (
  codigo_empresa          numeric(6,0) primary key references talvo_fis.empresa,
  data_emissao_relatorio  numeric(1,0)
);

-- Slaughter destinations (markets). A destination without classificacao_rastreabilidade
-- takes no part in traceability reports; one without prioridade sorts last.
create table talvo_pec.destino_abate (
  id_destino_abate               numeric(10,0) primary key,
  sigla                          varchar(5) not null,
  descricao                      varchar(60) not null,
  prioridade                     numeric(2,0),
  classificacao_rastreabilidade  varchar(20)
);

create table talvo_pec.especie_gado (
  id_especie_gado    numeric(6,0) primary key,
  descricao          varchar(40) not null,
  sexo               varchar(1)
);

create table talvo_pec.motivo_desclassificacao (
  codigo             numeric(6,0) primary key,
  sigla              varchar(5) not null unique,
  descricao          varchar(60) not null,
  visib_curral       numeric(1,0) not null default 0
);

create table talvo_pec.motivo_abate_sanitario (
  id_motivo_abate_sanitario  numeric(6,0) primary key,
  descricao                  varchar(60) not null
);

-- The postal code is free text: it need not exist in talvo_fin.cep.
create table talvo_pec.propriedade_rural (
  id_propriedade_rural  numeric(10,0) primary key,
  descricao             varchar(40) not null,
  cep                   varchar(8),
  id_entidade           numeric(10,0) references talvo_ven.entidade,
  inscricao_estadual    varchar(20)
);

-- Purchasing and receiving ------------------------------------------------------

create table talvo_pec.ordem_compra_gado (
  id_ordem_compra_gado      numeric(10,0) primary key,
  codigo_empresa            numeric(6,0) not null references talvo_fis.empresa,
  id_linha_producao         numeric(10,0) not null references talvo_pcp.linha_producao,
  numero                    numeric(10,0) not null,
  data_compra               date not null,
  id_entidade_proprietario  numeric(10,0) references talvo_ven.entidade,
  id_entidade_acessor       numeric(10,0) references talvo_ven.entidade
);
create index ordem_compra_gado_linha_ix on talvo_pec.ordem_compra_gado (id_linha_producao);

create table talvo_pec.lote_abate (
  id_lote_abate           numeric(10,0) primary key,
  id_ordem_compra_gado    numeric(10,0) not null references talvo_pec.ordem_compra_gado,
  data                    date not null,
  sequencia               numeric(6,0) not null,
  id_destino_abate        numeric(10,0) references talvo_pec.destino_abate,
  id_entidade_pecuarista  numeric(10,0) references talvo_ven.entidade
);
create index lote_abate_data_ix on talvo_pec.lote_abate (data);
create index lote_abate_ordem_ix on talvo_pec.lote_abate (id_ordem_compra_gado);

create table talvo_pec.recebimento_gado (
  id_recebimento_gado   numeric(10,0) primary key,
  id_ordem_compra_gado  numeric(10,0) not null references talvo_pec.ordem_compra_gado,
  id_propriedade_rural  numeric(10,0) not null references talvo_pec.propriedade_rural,
  data_chegada          timestamp(0) not null,
  placa_veiculo         varchar(8)
);
create index recebimento_gado_ordem_ix on talvo_pec.recebimento_gado (id_ordem_compra_gado);

create table talvo_pec.item_recebimento_gado (
  id_item_recebimento_gado  numeric(10,0) primary key,
  id_recebimento_gado       numeric(10,0) not null references talvo_pec.recebimento_gado,
  id_especie_gado           numeric(6,0) not null references talvo_pec.especie_gado,
  quantidade                numeric(6,0) not null
);
create index item_recebimento_gado_receb_ix on talvo_pec.item_recebimento_gado (id_recebimento_gado);

-- Allocation of received cattle to a lot's pens; situacao 'C' confirmed, 'X' cancelled.
create table talvo_pec.lote_abate_curral (
  id_lote_abate_curral      numeric(10,0) primary key,
  id_lote_abate             numeric(10,0) not null references talvo_pec.lote_abate,
  id_item_recebimento_gado  numeric(10,0) not null references talvo_pec.item_recebimento_gado,
  curral                    varchar(10) not null,
  situacao                  varchar(1) not null,
  quantidade                numeric(6,0),
  quantidade_rejeitado      numeric(6,0),
  quantidade_emergencia     numeric(6,0),
  quantidade_morto          numeric(6,0)
);
create index lote_abate_curral_lote_ix on talvo_pec.lote_abate_curral (id_lote_abate);
create index lote_abate_curral_item_ix on talvo_pec.lote_abate_curral (id_item_recebimento_gado);

-- Animal transit guides (GTA). Declared heads per age range and sex in faixaN_m/faixaN_f.
-- motivo_desclassificacao holds a reason's sigla and need not name an existing reason.
create table talvo_pec.gta (
  id_gta                   numeric(10,0) primary key,
  id_recebimento_gado      numeric(10,0) not null references talvo_pec.recebimento_gado,
  id_lote_abate            numeric(10,0) references talvo_pec.lote_abate,
  numero                   numeric(10,0) not null,
  serie                    varchar(3),
  uf                       varchar(2),
  data_emissao             date,
  desclassificado          numeric(1,0) not null default 0,
  motivo_desclassificacao  varchar(5),
  faixa1_m numeric(4,0), faixa2_m numeric(4,0), faixa3_m numeric(4,0), faixa4_m numeric(4,0), faixa5_m numeric(4,0),
  faixa1_f numeric(4,0), faixa2_f numeric(4,0), faixa3_f numeric(4,0), faixa4_f numeric(4,0), faixa5_f numeric(4,0)
);
create index gta_recebimento_ix on talvo_pec.gta (id_recebimento_gado);
create index gta_lote_ix on talvo_pec.gta (id_lote_abate);

-- Per-animal identification records (DIA) of a guide.
create table talvo_pec.dia (
  id_dia                   numeric(10,0) primary key,
  id_gta                   numeric(10,0) not null references talvo_pec.gta,
  brinco                   varchar(15),
  sexo                     varchar(1),
  desclassificado          numeric(1,0) not null default 0,
  motivo_desclassificacao  varchar(5)
);
create index dia_gta_ix on talvo_pec.dia (id_gta);

-- Anomaly histories; an entry with id_destino_abate sends the animal (or the whole
-- guide) to that destination.
create table talvo_pec.historico_anomalia_dia (
  id_historico_anomalia_dia  numeric(10,0) primary key,
  id_dia                     numeric(10,0) not null references talvo_pec.dia,
  motivo_desclassificacao    varchar(5) not null,
  data_hora                  timestamp(0) not null,
  id_destino_abate           numeric(10,0) references talvo_pec.destino_abate,
  observacao                 varchar(200)
);
-- Latest entry of a record first: the destination routine reads one entry per record.
create index historico_anomalia_dia_dia_ix on talvo_pec.historico_anomalia_dia (id_dia, data_hora, id_historico_anomalia_dia);

create table talvo_pec.historico_anomalia_gta (
  id_historico_anomalia_gta  numeric(10,0) primary key,
  id_gta                     numeric(10,0) not null references talvo_pec.gta,
  motivo_desclassificacao    varchar(5) not null,
  data_hora                  timestamp(0) not null,
  id_destino_abate           numeric(10,0) references talvo_pec.destino_abate,
  observacao                 varchar(200)
);
create index historico_anomalia_gta_gta_ix on talvo_pec.historico_anomalia_gta (id_gta, data_hora, id_historico_anomalia_gta);

-- Slaughter ---------------------------------------------------------------------

-- One row per animal slaughtered; procedencia_curral is the destination decided at
-- the pens (null: the lot's destination).
create table talvo_pec.registro_abate (
  id_registro_abate   numeric(10,0) primary key,
  id_lote_abate       numeric(10,0) not null references talvo_pec.lote_abate,
  sequencia_abate     numeric(6,0) not null,
  id_dia              numeric(10,0) references talvo_pec.dia,
  procedencia_curral  numeric(10,0) references talvo_pec.destino_abate,
  data_hora_abate     timestamp(0)
);
create index registro_abate_lote_ix on talvo_pec.registro_abate (id_lote_abate);

create table talvo_pec.abate_sanitario (
  id_abate_sanitario         numeric(10,0) primary key,
  id_lote_abate              numeric(10,0) not null references talvo_pec.lote_abate,
  id_motivo_abate_sanitario  numeric(6,0) not null references talvo_pec.motivo_abate_sanitario,
  quantidade                 numeric(6,0) not null default 1,
  data_hora                  timestamp(0)
);
create index abate_sanitario_lote_ix on talvo_pec.abate_sanitario (id_lote_abate);

-- Suite administration ----------------------------------------------------------

-- Which database users (upper case, as USER gives them) may see which company.
create table talvo.usuario_empresa (
  usuario         varchar(30) not null,
  codigo_empresa  numeric(6,0) not null references talvo_fis.empresa,
  primary key (usuario, codigo_empresa)
);

-- Offset in seconds added to the server clock by talvo.sysdate(); one row.
create table talvo.ajuste_relogio (
  id        boolean primary key default true check (id),
  segundos  numeric(10,0) not null default 0
);
insert into talvo.ajuste_relogio (id, segundos) values (true, 0);

-- Salted SHA-256 of the role password; readable only by the owner.
create table talvo.senha_role (
  nome_role  varchar(30) primary key,
  sal        varchar(64) not null,
  hash       varchar(64) not null
);

-- Loans of the role talvo_user to logins, one row per loan that
-- talvo.empresta_role_talvo_user makes; the loan ends when its transaction commits
-- (postgres_routines.sql). Only the owner reaches it.
create table talvo.emprestimo_role (
  login  name not null
);

-- Scratch lists: every row belongs to the database session that wrote it. The base
-- table is reached only through the view talvo.clausula_in (postgres_routines.sql).
create table talvo.clausula_in_sessao (
  sessao    varchar(64) not null,
  chave     integer not null,
  caracter  varchar(4000),
  numero    numeric
);
create index clausula_in_sessao_ix on talvo.clausula_in_sessao (sessao, chave);
