-- Q_InsereLegendas: stages the head count per destination abbreviation of the derived rows
-- (the session's table r01_relatorio) under key 4 of the scratch table. No parameters.
INSERT INTO TALVO.CLAUSULA_IN ( CHAVE , CARACTER, NUMERO)
select 4, Z.SIGLA, sum(Z.QUANTIDADE_TOTAL)
  from r01_relatorio Z
 group by Z.SIGLA
