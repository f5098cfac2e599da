-- Privileges: logins get nothing but the role switch, the clock and the session's
-- user, and are no members of talvo_user; the role talvo_user (enabled by talvo.set_role_talvo_user) reads the suite's
-- tables and writes the scratch table. Run by the installer after the role exists.

revoke all on schema talvo, talvo_fis, talvo_pcp, talvo_pec, talvo_fin, talvo_ven from public;
grant usage on schema talvo to public;
grant usage on schema talvo_fis, talvo_pcp, talvo_pec, talvo_fin, talvo_ven to talvo_user;

revoke all on all tables in schema talvo, talvo_fis, talvo_pcp, talvo_pec, talvo_fin, talvo_ven from public;
grant select on all tables in schema talvo_fis, talvo_pcp, talvo_pec, talvo_fin, talvo_ven to talvo_user;
grant select on talvo.usuario_empresa to talvo_user;
grant select, insert, update, delete on talvo.clausula_in to talvo_user;

revoke execute on all functions in schema talvo, talvo_pec from public;
grant execute on all functions in schema talvo, talvo_pec to talvo_user;
-- talvo.set_role_talvo_user runs with the caller's rights and borrows the membership
-- through talvo.empresta_role_talvo_user, so logins may run both; a loan never outlives
-- its transaction (talvo.encerra_emprestimo_role).
grant execute on function talvo.set_role_talvo_user(varchar), talvo.empresta_role_talvo_user(varchar),
                          talvo.sysdate(), talvo.usuario(), talvo.set_nls_parameters(), talvo.sessao_atual() to public;
-- The password check and the end of a loan are the owner's alone: no login or role
-- calls them directly.
revoke execute on function talvo.confere_senha_role(varchar), talvo.encerra_emprestimo_role() from public, talvo_user;
