-- The company as the report's rows name it ("1 - RAZÃO SOCIAL") and the session's user,
-- for the page of a day without rows. Columns EMPRESA, USUARIO. Parameter CODIGO_EMPRESA.
select concat(codigo_empresa, ' - ', razao_social) as EMPRESA, trim(talvo.usuario()) as USUARIO
  from talvo_fis.empresa
  where codigo_empresa = cast(:codigo_empresa as numeric)
