-- Server routines of the suite's database, PostgreSQL edition. A package routine
-- SCHEMA.PKG.ROUTINE is the function schema.pkg_routine; procedures return void.
-- Run after postgres_tables.sql by the database owner.

-- Session ---------------------------------------------------------------------

-- Key of the current database session: backend process id and backend start time,
-- so a later session that reuses the process id never sees an earlier one's rows.
-- Runs as the owner because a session that has enabled the role no longer sees its
-- own start time in the activity statistics.
create function talvo.sessao_atual() returns varchar
language sql stable security definer set search_path = pg_catalog, talvo as $$
  select pg_backend_pid()::text || '@' || to_char(a.backend_start at time zone 'UTC', 'YYYYMMDDHH24MISSUS')
    from pg_stat_get_activity(pg_backend_pid()) a
$$;

alter table talvo.clausula_in_sessao alter column sessao set default talvo.sessao_atual();

-- The scratch table as every statement sees it: the rows of this session only.
create view talvo.clausula_in with (security_barrier) as
  select chave, caracter, numero
    from talvo.clausula_in_sessao
   where sessao = (select talvo.sessao_atual());

-- Removes scratch rows left behind by sessions that have ended, at most 5000 a call,
-- skipping rows another session is removing. The live sessions are read once. A
-- session whose start time the owner cannot see is taken as alive by its process id,
-- so no live session ever loses its rows.
create function talvo.limpa_clausula_in_encerradas() returns void
language sql security definer set search_path = pg_catalog, talvo as $$
  with vivas as materialized (
    select a.pid::text as pid,
           a.pid::text || '@' || to_char(a.backend_start at time zone 'UTC', 'YYYYMMDDHH24MISSUS') as sessao
      from pg_stat_get_activity(null) a)
  delete from talvo.clausula_in_sessao c
   where c.ctid in (select x.ctid
                      from talvo.clausula_in_sessao x
                     where x.sessao not in (select v.sessao from vivas v where v.sessao is not null)
                       and split_part(x.sessao, '@', 1) not in (select v.pid from vivas v where v.sessao is null)
                     limit 5000
                       for update skip locked)
$$;

-- The session's login name in upper case (the login, not a role enabled since).
create function talvo.usuario() returns varchar
language sql stable as $$ select upper(session_user::text) $$;

-- The server's local date and time to the whole second, moved by talvo.ajuste_relogio.
create function talvo.sysdate() returns timestamp(0)
language sql volatile security definer set search_path = pg_catalog, talvo as $$
  select date_trunc('second', clock_timestamp()::timestamp)
         + make_interval(secs => coalesce((select segundos from talvo.ajuste_relogio), 0)::double precision)
$$;

-- The session's national-language settings: ISO dates read day first, Brazilian names.
create function talvo.set_nls_parameters() returns void
language plpgsql volatile as $$
begin
  perform set_config('datestyle', 'ISO, DMY', false);
  perform set_config('talvo.nls_language', 'BRAZILIAN PORTUGUESE', false);
  perform set_config('talvo.nls_territory', 'BRAZIL', false);
end
$$;

-- Makes the given company the session's current company. The code is held as the
-- column holds one: a fraction is rounded, more than six digits is an error.
create function talvo.pkg_talvo_set_empresa(p_empresa numeric) returns void
language plpgsql volatile as $$
declare
  v_empresa numeric(6,0) := coalesce(p_empresa, 0);
begin
  perform set_config('talvo.empresa', v_empresa::text, false);
end
$$;

-- The session's current company as last set; 0 when never set.
create function talvo.pkg_talvo_get_empresa() returns numeric
language sql stable as $$
  select coalesce(nullif(current_setting('talvo.empresa', true), '')::numeric, 0)
$$;

-- 1 when the session's user may see the company, else 0.
create function talvo.permissao_empresa(p_empresa numeric) returns numeric
language sql stable as $$
  select case when exists (select 1 from talvo.usuario_empresa ue
                            where ue.usuario = talvo.usuario() and ue.codigo_empresa = p_empresa)
              then 1 else 0 end
$$;

-- True when the text is the password of the role TALVO_USER (salted SHA-256). Only the
-- owner's routines may call it (postgres_privileges.sql): guesses go through
-- talvo.set_role_talvo_user, where every wrong one is an error in the server log.
create function talvo.confere_senha_role(p_senha varchar) returns boolean
language sql stable security definer set search_path = pg_catalog, talvo as $$
  select coalesce((select s.hash = encode(sha256(convert_to(s.sal || p_senha, 'UTF8')), 'hex')
                     from talvo.senha_role s where s.nome_role = 'TALVO_USER'), false)
$$;

-- Logins are not members of talvo_user, so none can SET ROLE talvo_user by itself.
-- With the right password, the session's login becomes a member until the current
-- transaction commits: the loan is recorded in talvo.emprestimo_role, whose deferred
-- trigger ends it at commit, whoever called this routine and however the transaction
-- goes on. A rolled-back transaction takes the grant back with it. A login that is a
-- member on its own gets no loan, and keeps its membership.
create function talvo.empresta_role_talvo_user(p_senha varchar) returns void
language plpgsql volatile security definer set search_path = pg_catalog, talvo as $$
begin
  if p_senha is null or p_senha = '' or not talvo.confere_senha_role(p_senha) then
    raise exception 'TALVO_USER: senha do papel inválida' using errcode = '28P01';
  end if;
  if not exists (select 1 from pg_auth_members m
                  where m.roleid = 'talvo_user'::regrole
                    and m.member = (select r.oid from pg_roles r where r.rolname = session_user)) then
    execute format('grant talvo_user to %I', session_user);
    insert into talvo.emprestimo_role (login) values (session_user);
  end if;
end
$$;

-- Ends a loan of talvo_user as its transaction commits (the role stays enabled in the
-- session that set it).
create function talvo.encerra_emprestimo_role() returns trigger
language plpgsql volatile security definer set search_path = pg_catalog, talvo as $$
begin
  if exists (select 1 from pg_auth_members m
              where m.roleid = 'talvo_user'::regrole
                and m.member = (select r.oid from pg_roles r where r.rolname = new.login)) then
    execute format('revoke talvo_user from %I', new.login);
  end if;
  delete from talvo.emprestimo_role e where e.login = new.login;
  return null;
end
$$;

create constraint trigger emprestimo_role_encerra
  after insert on talvo.emprestimo_role
  deferrable initially deferred
  for each row execute function talvo.encerra_emprestimo_role();

-- Enables the role talvo_user for the session when the password is right. SET ROLE
-- cannot run inside an owner's routine, so this one runs with the caller's rights; the
-- membership it borrows ends when the calling transaction commits.
create function talvo.set_role_talvo_user(p_senha varchar) returns void
language plpgsql volatile as $$
begin
  perform talvo.empresta_role_talvo_user(p_senha);
  execute 'set role talvo_user';
end
$$;

-- Cattle module ---------------------------------------------------------------

-- Guides of a lot: linked to it directly or through its confirmed pen allocations,
-- and (when the order is given) received for that purchase order.
create function talvo_pec.gtas_lote(p_ordem numeric, p_lote numeric) returns setof numeric
language sql stable rows 8 as $$
  -- two indexed look-ups (guides by lot; allocations by lot, then guides by receiving)
  select g.id_gta
    from talvo_pec.gta g
    join talvo_pec.recebimento_gado r on r.id_recebimento_gado = g.id_recebimento_gado
   where g.id_lote_abate = p_lote
     and (p_ordem is null or r.id_ordem_compra_gado = p_ordem)
  union
  select g.id_gta
    from talvo_pec.lote_abate_curral lc
    join talvo_pec.item_recebimento_gado ir on ir.id_item_recebimento_gado = lc.id_item_recebimento_gado
    join talvo_pec.gta g on g.id_recebimento_gado = ir.id_recebimento_gado
    join talvo_pec.recebimento_gado r on r.id_recebimento_gado = g.id_recebimento_gado
   where lc.id_lote_abate = p_lote and lc.situacao = 'C'
     and (p_ordem is null or r.id_ordem_compra_gado = p_ordem)
$$;

-- The lot's guide numbers in ascending order: mode 1 every number ("1001, 1002, 1003"),
-- any other mode runs of consecutive numbers as "first-last" ("1001-1003, 1010");
-- separator ", "; null when the lot has no guide.
create function talvo_pec.pkg_registro_abate_gta_lote_abate(p_ordem numeric, p_lote numeric, p_modo numeric) returns varchar
language plpgsql stable as $$
declare
  v_numero numeric;
  v_inicio numeric;
  v_fim numeric;
  v_partes text[] := '{}';
begin
  for v_numero in select distinct g.numero
                    from talvo_pec.gtas_lote(p_ordem, p_lote) as l(id_gta)
                    join talvo_pec.gta g on g.id_gta = l.id_gta
                   order by g.numero loop
    if coalesce(p_modo, 0) = 1 then
      v_partes := v_partes || v_numero::text;
    elsif v_inicio is null then
      v_inicio := v_numero; v_fim := v_numero;
    elsif v_numero = v_fim + 1 then
      v_fim := v_numero;
    else
      v_partes := v_partes || case when v_fim > v_inicio then v_inicio::text || '-' || v_fim::text else v_inicio::text end;
      v_inicio := v_numero; v_fim := v_numero;
    end if;
  end loop;
  if v_inicio is not null then
    v_partes := v_partes || case when v_fim > v_inicio then v_inicio::text || '-' || v_fim::text else v_inicio::text end;
  end if;
  if cardinality(v_partes) = 0 then
    return null;
  end if;
  return array_to_string(v_partes, ', ');
end
$$;

-- The lot's pens with confirmed allocations, shorter names first, then by name,
-- separated by ", "; null when none.
create function talvo_pec.pkg_lote_abate_currais(p_lote numeric) returns varchar
language sql stable as $$
  select string_agg(c.curral, ', ' order by length(c.curral), c.curral collate "C")
    from (select distinct lc.curral from talvo_pec.lote_abate_curral lc
           where lc.id_lote_abate = p_lote and lc.situacao = 'C') c
$$;

-- Name of the cattle owner recorded on the lot itself; null when none.
create function talvo_pec.pkg_lote_abate_nome_pecuarista_lote(p_lote numeric) returns varchar
language sql stable as $$
  select e.nome from talvo_pec.lote_abate l
    join talvo_ven.entidade e on e.id_entidade = l.id_entidade_pecuarista
   where l.id_lote_abate = p_lote
$$;

-- Name of the purchase order's owner entity; null when the order has none.
create function talvo_pec.pkg_lote_abate_nome_pecuarista(p_ordem numeric) returns varchar
language sql stable as $$
  select e.nome from talvo_pec.ordem_compra_gado o
    join talvo_ven.entidade e on e.id_entidade = o.id_entidade_proprietario
   where o.id_ordem_compra_gado = p_ordem
$$;

-- Next destination of a guide or animal: the latest anomaly entry of the animal record
-- that names one, else the latest such entry of the guide, else the lot's destination.
-- Called once per animal record by the report: PL/pgSQL keeps the three look-ups
-- planned for the session (a SQL function with sub-selects is not inlined and sets up
-- its statement on every call).
create function talvo_pec.pkg_historico_anomalia_dia_retorna_proxima_procedencia(p_gta numeric, p_dia numeric, p_lote numeric) returns numeric
language plpgsql stable as $$
declare
  v_destino numeric;
begin
  if coalesce(p_dia, 0) <> 0 then
    select hd.id_destino_abate into v_destino
      from talvo_pec.historico_anomalia_dia hd
     where hd.id_dia = p_dia and hd.id_destino_abate is not null
     order by hd.data_hora desc, hd.id_historico_anomalia_dia desc limit 1;
    if v_destino is not null then
      return v_destino;
    end if;
  end if;
  select hg.id_destino_abate into v_destino
    from talvo_pec.historico_anomalia_gta hg
   where hg.id_gta = p_gta and hg.id_destino_abate is not null
   order by hg.data_hora desc, hg.id_historico_anomalia_gta desc limit 1;
  if v_destino is not null then
    return v_destino;
  end if;
  select l.id_destino_abate into v_destino from talvo_pec.lote_abate l where l.id_lote_abate = p_lote;
  return v_destino;
end
$$;

-- Pre-slaughter non-conformities of the lot as lines "count - reason sigla", most
-- frequent first, then by sigla, separated by a line feed; null when none. Counted:
-- disqualified animal records (1 each) and disqualified guides without records (their
-- declared heads), of the lot's guides. p_tipo 0 keeps reasons visible at the pens,
-- any other value every reason; a non-zero p_destino keeps the animals and guides whose
-- next destination is that one.
create function talvo_pec.pkg_dia_motivo_nc_pre_abate(p_ordem numeric, p_lote numeric, p_tipo numeric, p_destino numeric) returns varchar
language sql stable as $$
  with guias as (select g.* from talvo_pec.gtas_lote(p_ordem, p_lote) as l(id_gta) join talvo_pec.gta g on g.id_gta = l.id_gta),
  ocorrencias as (
    select d.motivo_desclassificacao as sigla, 1::numeric as quantidade,
           talvo_pec.pkg_historico_anomalia_dia_retorna_proxima_procedencia(d.id_gta, d.id_dia, p_lote) as destino
      from guias g
      join talvo_pec.dia d on d.id_gta = g.id_gta
     where d.desclassificado = 1 and d.motivo_desclassificacao is not null
    union all
    select g.motivo_desclassificacao,
           coalesce(g.faixa1_m,0)+coalesce(g.faixa2_m,0)+coalesce(g.faixa3_m,0)+coalesce(g.faixa4_m,0)+coalesce(g.faixa5_m,0)
           +coalesce(g.faixa1_f,0)+coalesce(g.faixa2_f,0)+coalesce(g.faixa3_f,0)+coalesce(g.faixa4_f,0)+coalesce(g.faixa5_f,0),
           talvo_pec.pkg_historico_anomalia_dia_retorna_proxima_procedencia(g.id_gta, 0, p_lote)
      from guias g
     where g.desclassificado = 1 and g.motivo_desclassificacao is not null
       and not exists (select 1 from talvo_pec.dia d where d.id_gta = g.id_gta)),
  contagem as (
    select o.sigla, sum(o.quantidade) as total
      from ocorrencias o
     where (coalesce(p_tipo, 0) <> 0
            or exists (select 1 from talvo_pec.motivo_desclassificacao m where m.sigla = o.sigla and m.visib_curral = 1))
       and (coalesce(p_destino, 0) = 0 or o.destino = p_destino)
     group by o.sigla
    having sum(o.quantidade) > 0)
  select string_agg(total::text || ' - ' || sigla, chr(10) order by total desc, sigla collate "C") from contagem
$$;
