-- Whether a company prints the emission date on its reports.
-- Column DATA_EMISSAO_RELATORIO. Parameter CODIGO_EMPRESA.
select data_emissao_relatorio
  from talvo_pec.parametros
  where codigo_empresa = cast(:codigo_empresa as numeric)
