<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="pt_BR">
<context>
    <name>cli::Messages</name>
    <message>
        <source>unexpected argument &quot;%1&quot;</source>
        <translation>argumento inesperado &quot;%1&quot;</translation>
    </message>
    <message>
        <source>option --%1 is given more than once</source>
        <translation>a opção --%1 foi dada mais de uma vez</translation>
    </message>
    <message>
        <source>option --%1 needs a value</source>
        <translation>a opção --%1 precisa de um valor</translation>
    </message>
    <message>
        <source>option --%1 takes no value</source>
        <translation>a opção --%1 não aceita valor</translation>
    </message>
    <message>
        <source>option --%1 does not apply to this command</source>
        <translation>a opção --%1 não se aplica a este comando</translation>
    </message>
    <message>
        <source>unknown option --%1</source>
        <translation>opção desconhecida --%1</translation>
    </message>
    <message>
        <source>option --%1 is required</source>
        <translation>a opção --%1 é obrigatória</translation>
    </message>
    <message>
        <source>option %1 is given more than once</source>
        <translation>a opção %1 foi dada mais de uma vez</translation>
    </message>
    <message>
        <source>option %1 needs a value</source>
        <translation>a opção %1 precisa de um valor</translation>
    </message>
    <message>
        <source>--seed takes a whole number of 0 or more</source>
        <translation>--seed aceita um número inteiro de 0 ou mais</translation>
    </message>
    <message>
        <source>--head takes a head count from 12 to 1000000</source>
        <translation>--head aceita um número de cabeças de 12 a 1000000</translation>
    </message>
    <message>
        <source>--days takes a number of days from 1 to 366</source>
        <translation>--days aceita um número de dias de 1 a 366</translation>
    </message>
    <message>
        <source>option %1 does not apply to demo-db</source>
        <translation>a opção %1 não se aplica a demo-db</translation>
    </message>
    <message>
        <source>--server TARGET is required (a new SQLite file or a PostgreSQL URI)</source>
        <translation>a opção --server TARGET é obrigatória (um arquivo SQLite novo ou uma URI do PostgreSQL)</translation>
    </message>
    <message>
        <source>no %1: set %2 or the line %1= of %3 beside the r01 program</source>
        <translation>sem %1: defina %2 ou a linha %1= de %3 ao lado do programa r01</translation>
    </message>
    <message>
        <source>it is a symbolic link, not an SQLite database file</source>
        <translation>é um link simbólico, não um arquivo de banco de dados SQLite</translation>
    </message>
    <message>
        <source>it is not a regular file (a folder, a FIFO, a device or a socket)</source>
        <translation>não é um arquivo comum (é uma pasta, um FIFO, um dispositivo ou um socket)</translation>
    </message>
    <message>
        <source>it is not an SQLite database file</source>
        <translation>não é um arquivo de banco de dados SQLite</translation>
    </message>
    <message>
        <source>r01 demo-db: the database already holds the suite&apos;s schemas; use --replace to overwrite them</source>
        <translation>r01 demo-db: o banco já contém os esquemas da suíte; use --replace para sobrescrevê-los</translation>
    </message>
    <message>
        <source>days: %1 up to %2, seed %3</source>
        <translation>dias: %1 até %2, semente %3</translation>
    </message>
    <message>
        <source>lots: %1, head: %2, guides: %3, animal records: %4 (%5 ms)</source>
        <translation>lotes: %1, cabeças: %2, guias: %3, registros de animais: %4 (%5 ms)</translation>
    </message>
    <message>
        <source>user: %1</source>
        <translation>usuário: %1</translation>
    </message>
    <message>
        <source>r01 demo-db: %1 (see r01 --help)</source>
        <translation>r01 demo-db: %1 (veja r01 --help)</translation>
    </message>
    <message>
        <source>r01 demo-db: %1 already exists; use --replace to overwrite it</source>
        <translation>r01 demo-db: %1 já existe; use --replace para sobrescrevê-lo</translation>
    </message>
    <message>
        <source>r01 demo-db: cannot replace %1: %2</source>
        <translation>r01 demo-db: não é possível substituir %1: %2</translation>
    </message>
    <message>
        <source>Demo database ready: PostgreSQL server</source>
        <translation>Banco de demonstração pronto: servidor PostgreSQL</translation>
    </message>
    <message>
        <source>Demo database ready: %1</source>
        <translation>Banco de demonstração pronto: %1</translation>
    </message>
    <message>
        <source>r01: no production line is open to user %1</source>
        <translation>r01: nenhuma linha de produção está aberta ao usuário %1</translation>
    </message>
    <message>
        <source>--output takes a file name, not an empty text</source>
        <translation>--output aceita um nome de arquivo, não um texto vazio</translation>
    </message>
    <message>
        <source>option --output is required with --format xlsx</source>
        <translation>a opção --output é obrigatória com --format xlsx</translation>
    </message>
    <message>
        <source>--output &quot;%1&quot; is the database file given as --server; choose another file</source>
        <translation>--output &quot;%1&quot; é o arquivo de banco de dados dado em --server; escolha outro arquivo</translation>
    </message>
    <message>
        <source>--output &quot;%1&quot; is the database file given as --server or its companion %2; choose another file</source>
        <translation>--output &quot;%1&quot; é o arquivo de banco de dados dado em --server ou o seu arquivo auxiliar %2; escolha outro arquivo</translation>
    </message>
    <message>
        <source>--output goes with --format xlsx; tsv and csv are written to standard output</source>
        <translation>--output só vale com --format xlsx; tsv e csv são escritos na saída padrão</translation>
    </message>
    <message>
        <source>--copies takes a number of copies from 1 to %1, not &quot;%2&quot;</source>
        <translation>--copies aceita um número de cópias de 1 a %1, não &quot;%2&quot;</translation>
    </message>
    <message>
        <source>cannot make a temporary folder for the print job: %1</source>
        <translation>não é possível criar uma pasta temporária para o trabalho de impressão: %1</translation>
    </message>
    <message>
        <source>production line &quot;%1&quot; is not one this user may choose (see r01 lines)</source>
        <translation>a linha de produção &quot;%1&quot; não é uma que este usuário pode escolher (veja r01 lines)</translation>
    </message>
    <message>
        <source>--line takes a production line&apos;s number, not &quot;%1&quot;</source>
        <translation>--line aceita o número de uma linha de produção, não &quot;%1&quot;</translation>
    </message>
    <message>
        <source>--date takes a date as DD/MM/YYYY, hoje or ontem, not &quot;%1&quot;</source>
        <translation>--date aceita uma data como DD/MM/YYYY, hoje ou ontem, não &quot;%1&quot;</translation>
    </message>
    <message>
        <source>--date &quot;%1&quot; is not a valid date (years %2 to %3)</source>
        <translation>--date &quot;%1&quot; não é uma data válida (anos de %2 a %3)</translation>
    </message>
    <message>
        <source>--gta takes faixa or toda, not &quot;%1&quot;</source>
        <translation>--gta aceita faixa ou toda, não &quot;%1&quot;</translation>
    </message>
    <message>
        <source>r01: warning: %1</source>
        <translation>r01: aviso: %1</translation>
    </message>
    <message>
        <source>--format takes tsv, csv or xlsx, not &quot;%1&quot;</source>
        <translation>--format aceita tsv, csv ou xlsx, não &quot;%1&quot;</translation>
    </message>
    <message>
        <source>--format takes tsv or csv, not &quot;%1&quot;</source>
        <translation>--format aceita tsv ou csv, não &quot;%1&quot;</translation>
    </message>
    <message>
        <source>r01: %1 (see r01 --help)</source>
        <translation>r01: %1 (veja r01 --help)</translation>
    </message>
    <message>
        <source>builds the demo database (a new SQLite file or a PostgreSQL URI) with days of slaughter up to 15/12/2026</source>
        <translation>monta o banco de demonstração (um arquivo SQLite novo ou uma URI do PostgreSQL) com dias de abate até 15/12/2026</translation>
    </message>
    <message>
        <source>the production lines the user may choose, the current company&apos;s first</source>
        <translation>as linhas de produção que o usuário pode escolher, as da empresa atual primeiro</translation>
    </message>
    <message>
        <source>writes the report of a line and slaughter day as a PDF file (default: Report.pdf in the documents folder); --pdfa writes an archival PDF/A-1b</source>
        <translation>grava o relatório de uma linha e dia de abate num arquivo PDF (padrão: Report.pdf na pasta de documentos); --pdfa grava um PDF/A-1b para arquivamento</translation>
    </message>
    <message>
        <source>prints the report of a line and slaughter day on a CUPS printer (default: the default printer), N copies, without a window</source>
        <translation>imprime o relatório de uma linha e dia de abate numa impressora CUPS (padrão: a impressora padrão), N cópias, sem janela</translation>
    </message>
    <message>
        <source>--company takes a company code, a whole number of at most %1 digits, not &quot;%2&quot;</source>
        <translation>--company aceita um código de empresa, um número inteiro de no máximo %1 dígitos, não &quot;%2&quot;</translation>
    </message>
    <message>
        <source>company %1 does not exist</source>
        <translation>a empresa %1 não existe</translation>
    </message>
    <message>
        <source>company %1 is not one user %2 may choose</source>
        <translation>a empresa %1 não é uma que o usuário %2 pode escolher</translation>
    </message>
    <message>
        <source>r01: warning: text cut on page %1, field %2: %3</source>
        <translation>r01: aviso: texto cortado na página %1, campo %2: %3</translation>
    </message>
    <message>
        <source>r01: warning: text cut on pages %1, field %2: %3</source>
        <translation>r01: aviso: texto cortado nas páginas %1, campo %2: %3</translation>
    </message>
    <message>
        <source>Usage: r01 COMMAND [OPTIONS]
       r01 --help | --version</source>
        <translation>Uso: r01 COMANDO [OPÇÕES]
     r01 --help | --version</translation>
    </message>
    <message>
        <source>the daily pen-stage monitoring report, from the command line.</source>
        <translation>o relatório diário de monitoramento da etapa curral, pela linha de comando.</translation>
    </message>
    <message>
        <source>Commands:</source>
        <translation>Comandos:</translation>
    </message>
    <message>
        <source>Passwords are read from the environment (R01_PASSWORD, R01_ROLE_PASSWORD),
never from the command line. Without R01_ROLE_PASSWORD, the role password is the
line role_password=... of the file %1 beside this program, or of the
installation&apos;s (/etc/r01).</source>
        <translation>As senhas são lidas do ambiente (R01_PASSWORD, R01_ROLE_PASSWORD),
nunca da linha de comando. Sem R01_ROLE_PASSWORD, a senha do papel é a linha
role_password=... do arquivo %1 ao lado deste programa, ou a do
arquivo da instalação (/etc/r01).</translation>
    </message>
    <message>
        <source>%1 takes no arguments</source>
        <translation>%1 não aceita argumentos</translation>
    </message>
    <message>
        <source>r01: unknown command &quot;%1&quot; (see r01 --help)</source>
        <translation>r01: comando desconhecido &quot;%1&quot; (veja r01 --help)</translation>
    </message>
    <message>
        <source>r01: pages composed: %1</source>
        <translation>r01: páginas compostas: %1</translation>
    </message>
    <message>
        <source>r01: pages written: %1 of %2</source>
        <translation>r01: páginas gravadas: %1 de %2</translation>
    </message>
    <message>
        <source>cannot write to standard output: %1</source>
        <translation>não é possível escrever na saída padrão: %1</translation>
    </message>
    <message>
        <source>cannot write to standard output</source>
        <translation>não é possível escrever na saída padrão</translation>
    </message>
    <message>
        <source>role password: set in the environment variable %1</source>
        <translation>senha do papel: definida na variável de ambiente %1</translation>
    </message>
    <message>
        <source>login password: set in the environment variable %1</source>
        <translation>senha de login: definida na variável de ambiente %1</translation>
    </message>
    <message>
        <source>role password: set in the line %1= of %2</source>
        <translation>senha do papel: definida na linha %1= de %2</translation>
    </message>
    <message>
        <source>login password: set in the line %1= of %2</source>
        <translation>senha de login: definida na linha %1= de %2</translation>
    </message>
    <message>
        <source>to report on it, write that role password in the line role_password= of %1 (the installation&apos;s settings file), or set it in R01_ROLE_PASSWORD</source>
        <translation>para emitir relatórios nele, escreva essa senha do papel na linha role_password= de %1 (o arquivo de configuração da instalação) ou defina-a em R01_ROLE_PASSWORD</translation>
    </message>
    <message>
        <source>--timeout takes a number of seconds from 1 to %1, not &quot;%2&quot;</source>
        <translation>--timeout aceita um número de segundos de 1 a %1, não &quot;%2&quot;</translation>
    </message>
    <message>
        <source>r01: nothing printed: the day has no record (--print-empty prints its page)</source>
        <translation>r01: nada foi impresso: o dia não tem registro (--print-empty imprime a página dele)</translation>
    </message>
    <message>
        <source>the report&apos;s rows of a line and slaughter day, with a header line of the field names; --format xlsx --output ARQUIVO writes a workbook of the rows and both legends</source>
        <translation>as linhas do relatório de uma linha e dia de abate, com uma linha de cabeçalho com os nomes dos campos; --format xlsx --output ARQUIVO grava uma planilha com as linhas e as duas legendas</translation>
    </message>
    <message>
        <source>the destinations legend (after staging the day&apos;s head counts) and the reasons legend; --format xlsx --output ARQUIVO writes them to a workbook&apos;s sheet &quot;Legendas&quot;</source>
        <translation>a legenda de destinos (depois de registrar as cabeças do dia) e a legenda de motivos; --format xlsx --output ARQUIVO as grava na aba &quot;Legendas&quot; de uma planilha</translation>
    </message>
    <message>
        <source>cannot read the print job&apos;s file: %1</source>
        <translation>não é possível ler o arquivo do trabalho de impressão: %1</translation>
    </message>
    <message>
        <source>prints the name, without extension, that the exports and the print job of a line and slaughter day take (R01 2026-12-15 linha 101)</source>
        <translation>escreve o nome, sem extensão, que os arquivos exportados e o trabalho de impressão de uma linha e dia de abate recebem (R01 2026-12-15 linha 101)</translation>
    </message>
</context>
<context>
    <name>data::Messages</name>
    <message>
        <source>Cannot connect</source>
        <translation>Não foi possível conectar</translation>
    </message>
    <message>
        <source>no database was given (parameter Database is empty)</source>
        <translation>nenhum banco de dados foi informado (o parâmetro Database está vazio)</translation>
    </message>
    <message>
        <source>SQLite database file &quot;%1&quot; does not exist</source>
        <translation>o arquivo de banco de dados SQLite &quot;%1&quot; não existe</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is a folder, not an SQLite database file</source>
        <translation>&quot;%1&quot; é uma pasta, não um arquivo de banco de dados SQLite</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a regular file (a FIFO, a device or a socket), so it cannot be an SQLite database</source>
        <translation>&quot;%1&quot; não é um arquivo comum (é um FIFO, um dispositivo ou um socket), por isso não pode ser um banco de dados SQLite</translation>
    </message>
    <message>
        <source>the Qt SQL driver for %1 is not installed</source>
        <translation>o driver SQL do Qt para %1 não está instalado</translation>
    </message>
    <message>
        <source>Cannot connect to the database</source>
        <translation>Não foi possível conectar ao banco de dados</translation>
    </message>
    <message>
        <source>The connection to the server was lost and could not be made again</source>
        <translation>A conexão com o servidor caiu e não pôde ser refeita</translation>
    </message>
    <message>
        <source>Cannot run script</source>
        <translation>Não foi possível executar o script</translation>
    </message>
    <message>
        <source>the connection is closed</source>
        <translation>a conexão está fechada</translation>
    </message>
    <message>
        <source>Script failed</source>
        <translation>O script falhou</translation>
    </message>
    <message>
        <source>Cannot open log file %1: %2</source>
        <translation>Não foi possível abrir o arquivo de log %1: %2</translation>
    </message>
    <message>
        <source>Cannot write log file %1: %2</source>
        <translation>Não foi possível gravar o arquivo de log %1: %2</translation>
    </message>
    <message>
        <source>Cannot close log file %1: %2</source>
        <translation>Não foi possível fechar o arquivo de log %1: %2</translation>
    </message>
    <message>
        <source>malformed PostgreSQL URI: %1</source>
        <translation>URI do PostgreSQL malformada: %1</translation>
    </message>
    <message>
        <source>%1 is not a number from 1 to 65535</source>
        <translation>%1 não é um número de 1 a 65535</translation>
    </message>
    <message>
        <source>%1 holds a &quot;%&quot; that is not followed by two hexadecimal digits</source>
        <translation>%1 contém um &quot;%&quot; que não é seguido de dois dígitos hexadecimais</translation>
    </message>
    <message>
        <source>%1 holds a NUL character (%2)</source>
        <translation>%1 contém um caractere NUL (%2)</translation>
    </message>
    <message>
        <source>%1 does not decode to UTF-8 text</source>
        <translation>%1 não se decodifica como texto UTF-8</translation>
    </message>
    <message>
        <source>the host</source>
        <translation>o host</translation>
    </message>
    <message>
        <source>the host holds no valid IPv6 address between &quot;[&quot; and &quot;]&quot;</source>
        <translation>o host não contém um endereço IPv6 válido entre &quot;[&quot; e &quot;]&quot;</translation>
    </message>
    <message>
        <source>the host is not a valid host name or address</source>
        <translation>o host não é um nome de host nem um endereço válido</translation>
    </message>
    <message>
        <source>the user name or password holds a &quot;@&quot; that is not written as %40</source>
        <translation>o nome de usuário ou a senha contém um &quot;@&quot; que não está escrito como %40</translation>
    </message>
    <message>
        <source>the user name</source>
        <translation>o nome de usuário</translation>
    </message>
    <message>
        <source>the password</source>
        <translation>a senha</translation>
    </message>
    <message>
        <source>the host opens an IPv6 address with &quot;[&quot; and never closes it</source>
        <translation>o host abre um endereço IPv6 com &quot;[&quot; e nunca o fecha</translation>
    </message>
    <message>
        <source>the host has more text after the &quot;]&quot; that closes its IPv6 address</source>
        <translation>o host tem mais texto depois do &quot;]&quot; que fecha o seu endereço IPv6</translation>
    </message>
    <message>
        <source>the port</source>
        <translation>a porta</translation>
    </message>
    <message>
        <source>the port of the PostgreSQL URI</source>
        <translation>a porta da URI do PostgreSQL</translation>
    </message>
    <message>
        <source>it has a fragment (a &quot;#&quot; after the host), which a PostgreSQL URI does not take</source>
        <translation>ela tem um fragmento (um &quot;#&quot; depois do host), que uma URI do PostgreSQL não aceita</translation>
    </message>
    <message>
        <source>the database name</source>
        <translation>o nome do banco de dados</translation>
    </message>
    <message>
        <source>the parameter %1 of the query</source>
        <translation>o parâmetro %1 da consulta</translation>
    </message>
    <message>
        <source>%1 has no &quot;=&quot;</source>
        <translation>%1 não tem &quot;=&quot;</translation>
    </message>
    <message>
        <source>%1 has no valid keyword before its &quot;=&quot;</source>
        <translation>%1 não tem uma palavra-chave válida antes do seu &quot;=&quot;</translation>
    </message>
    <message>
        <source>the port in parameter %1 of the query of the PostgreSQL URI</source>
        <translation>a porta no parâmetro %1 da consulta da URI do PostgreSQL</translation>
    </message>
    <message>
        <source>the setting %1 of the connection text</source>
        <translation>a opção %1 do texto de conexão</translation>
    </message>
    <message>
        <source>malformed connection text: %1 has no &quot;=&quot; after its keyword</source>
        <translation>texto de conexão malformado: %1 não tem &quot;=&quot; depois da sua palavra-chave</translation>
    </message>
    <message>
        <source>malformed connection text: %1 has no valid keyword before its &quot;=&quot;</source>
        <translation>texto de conexão malformado: %1 não tem uma palavra-chave válida antes do seu &quot;=&quot;</translation>
    </message>
    <message>
        <source>malformed connection text: the quoted value of setting %1 of the connection text has no closing quote</source>
        <translation>texto de conexão malformado: o valor entre aspas da opção %1 do texto de conexão não fecha as aspas</translation>
    </message>
    <message>
        <source>the port in setting %1 of the connection text</source>
        <translation>a porta na opção %1 do texto de conexão</translation>
    </message>
    <message>
        <source>the value of the connection setting %1 holds a &quot;;&quot;, which the PostgreSQL driver cannot pass on</source>
        <translation>o valor da opção de conexão %1 contém um &quot;;&quot;, que o driver do PostgreSQL não consegue repassar</translation>
    </message>
    <message>
        <source>Statement failed (%1)</source>
        <translation>A instrução falhou (%1)</translation>
    </message>
    <message>
        <source>the connection is not a PostgreSQL session</source>
        <translation>a conexão não é uma sessão PostgreSQL</translation>
    </message>
    <message>
        <source>The connection to the server was lost (%1)</source>
        <translation>A conexão com o servidor caiu (%1)</translation>
    </message>
    <message>
        <source>Parameter &quot;%1&quot; not found</source>
        <translation>Parâmetro &quot;%1&quot; não encontrado</translation>
    </message>
    <message>
        <source>the statement has no such parameter: %1</source>
        <translation>a instrução não tem esse parâmetro: %1</translation>
    </message>
    <message>
        <source>Field &quot;%1&quot; not found</source>
        <translation>Campo &quot;%1&quot; não encontrado</translation>
    </message>
    <message>
        <source>the result has no such column: %1</source>
        <translation>o resultado não tem essa coluna: %1</translation>
    </message>
    <message>
        <source>the server has ended the session</source>
        <translation>o servidor encerrou a sessão</translation>
    </message>
    <message>
        <source>Cannot prepare statement (%1)</source>
        <translation>Não foi possível preparar a instrução (%1)</translation>
    </message>
    <message>
        <source>Cannot read the server clock</source>
        <translation>Não foi possível ler o relógio do servidor</translation>
    </message>
    <message>
        <source>the server gave no date and time</source>
        <translation>o servidor não informou a data e a hora</translation>
    </message>
    <message>
        <source>Cannot use the SQLite session</source>
        <translation>Não foi possível usar a sessão SQLite</translation>
    </message>
    <message>
        <source>the driver %1 gives no SQLite handle (%2)</source>
        <translation>o driver %1 não fornece um identificador SQLite (%2)</translation>
    </message>
    <message>
        <source>(none)</source>
        <translation>(nenhum)</translation>
    </message>
    <message>
        <source>no handle</source>
        <translation>nenhum identificador</translation>
    </message>
    <message>
        <source>the session is not open</source>
        <translation>a sessão não está aberta</translation>
    </message>
    <message>
        <source>Cannot set up %1</source>
        <translation>Não foi possível preparar %1</translation>
    </message>
    <message>
        <source>SetEmpresa: %1 is not a company code (a whole number of at most %2 digits)</source>
        <translation>SetEmpresa: %1 não é um código de empresa (um número inteiro de no máximo %2 dígitos)</translation>
    </message>
    <message>
        <source>Cannot connect to the database: the server&apos;s TLS certificate could not be verified (it must be signed by the CA in sslrootcert and, with sslmode=verify-full, name the host)</source>
        <translation>Não é possível conectar ao banco de dados: o certificado TLS do servidor não pôde ser verificado (ele deve ser assinado pela CA de sslrootcert e, com sslmode=verify-full, nomear o host)</translation>
    </message>
    <message>
        <source>%1 must be a whole number of seconds from 1 to %2</source>
        <translation>%1 deve ser um número inteiro de segundos de 1 a %2</translation>
    </message>
    <message>
        <source>Gave up after waiting %1 s for data that another session keeps locked (%2); %3 sets the wait</source>
        <translation>Desistiu depois de esperar %1 s por dados que outra sessão mantém bloqueados (%2); %3 define a espera</translation>
    </message>
    <message>
        <source>Cannot use this server: it is a read-only standby (a replica in recovery); the report needs the primary server</source>
        <translation>Não é possível usar este servidor: ele é uma réplica somente de leitura (em recuperação); o relatório precisa do servidor primário</translation>
    </message>
    <message>
        <source>pg_is_in_recovery() is true</source>
        <translation>pg_is_in_recovery() é verdadeiro</translation>
    </message>
    <message>
        <source>Cannot use this connection: it goes through a connection pooler that shares server sessions between clients (PgBouncer in transaction or statement pool mode); the report needs a session of its own: connect straight to the server or through session pooling (pool_mode = session)</source>
        <translation>Não é possível usar esta conexão: ela passa por um pool de conexões que reparte as sessões do servidor entre clientes (PgBouncer no modo de pool transaction ou statement); o relatório precisa de uma sessão própria: conecte-se direto ao servidor ou por um pool de sessões (pool_mode = session)</translation>
    </message>
    <message>
        <source>the server session changed between two statements</source>
        <translation>a sessão do servidor mudou entre dois comandos</translation>
    </message>
    <message>
        <source>the password of the database role is not set: the program&apos;s start-up has not run</source>
        <translation>a senha do papel do banco de dados não está definida: a inicialização do programa não foi feita</translation>
    </message>
    <message>
        <source>the pooler refused a transaction block</source>
        <translation>o pool de conexões recusou um bloco de transação</translation>
    </message>
    <message>
        <source>another client was given this client&apos;s server session</source>
        <translation>outro cliente recebeu a sessão do servidor deste cliente</translation>
    </message>
</context>
<context>
    <name>engine::Messages</name>
    <message>
        <source>The page header and footer of %1 leave no room for the body</source>
        <translation>O cabeçalho e o rodapé de página de %1 não deixam espaço para o corpo</translation>
    </message>
    <message>
        <source>Report fonts need a graphical application object</source>
        <translation>As fontes do relatório precisam de um objeto de aplicação gráfica</translation>
    </message>
    <message>
        <source>Font file %1 (for %2) was not found in %3</source>
        <translation>O arquivo de fonte %1 (para %2) não foi encontrado em %3</translation>
    </message>
    <message>
        <source>Font file %1 could not be loaded</source>
        <translation>Não foi possível carregar o arquivo de fonte %1</translation>
    </message>
    <message>
        <source>Font file %1 does not hold the family %2</source>
        <translation>O arquivo de fonte %1 não contém a família %2</translation>
    </message>
    <message>
        <source>The report font %1 has no installed face</source>
        <translation>A fonte de relatório %1 não tem nenhuma face instalada</translation>
    </message>
    <message>
        <source>The font %1 resolved to %2 instead</source>
        <translation>A fonte %1 foi resolvida como %2</translation>
    </message>
    <message>
        <source>A row of %1 values was given to a table of %2 fields</source>
        <translation>Uma linha de %1 valores foi dada a uma tabela de %2 campos</translation>
    </message>
    <message>
        <source>Cannot paint page %1 into a picture</source>
        <translation>Não foi possível desenhar a página %1 em uma imagem</translation>
    </message>
    <message>
        <source>%1 of %2 is shown under %3, a condition %4 does not declare</source>
        <translation>%1 de %2 é exibido sob %3, uma condição que %4 não declara</translation>
    </message>
    <message>
        <source>%1 of %2 shows the picture %3, which %4 does not declare</source>
        <translation>%1 de %2 exibe a imagem %3, que %4 não declara</translation>
    </message>
    <message>
        <source>The subreport %1 of %2 names no child report</source>
        <translation>O sub-relatório %1 de %2 não indica nenhum relatório filho</translation>
    </message>
    <message>
        <source>The run of %1 sets the condition %2, which it does not declare</source>
        <translation>A execução de %1 define a condição %2, que o relatório não declara</translation>
    </message>
    <message>
        <source>The run of %1 supplies the picture %2, which it does not declare</source>
        <translation>A execução de %1 fornece a imagem %2, que o relatório não declara</translation>
    </message>
    <message>
        <source>The run of %1 brings rows for %2 child reports; it has %3</source>
        <translation>A execução de %1 traz linhas para %2 relatórios filhos; o relatório tem %3</translation>
    </message>
</context>
<context>
    <name>forms::ExportSaver</name>
    <message>
        <source>the disk or folder is read-only</source>
        <translation>o disco ou a pasta é somente leitura</translation>
    </message>
    <message>
        <source>no permission to write there</source>
        <translation>sem permissão para gravar nesse local</translation>
    </message>
    <message>
        <source>no space left on the disk</source>
        <translation>não há espaço livre no disco</translation>
    </message>
    <message>
        <source>the user&apos;s disk quota is used up</source>
        <translation>a cota de disco do usuário se esgotou</translation>
    </message>
    <message>
        <source>the disk could not be read or written</source>
        <translation>não foi possível ler ou gravar no disco</translation>
    </message>
    <message>
        <source>the file name is too long</source>
        <translation>o nome do arquivo é longo demais</translation>
    </message>
</context>
<context>
    <name>forms::Messages</name>
    <message>
        <source>Error</source>
        <translation>Erro</translation>
    </message>
    <message>
        <source>Cannot write the file %1: %2</source>
        <translation>Não foi possível gravar o arquivo %1: %2</translation>
    </message>
    <message>
        <source>Save workbook</source>
        <translation>Salvar planilha</translation>
    </message>
    <message>
        <source>Workbook (*.xlsx)</source>
        <translation>Planilha (*.xlsx)</translation>
    </message>
    <message>
        <source>Save PDF/A (archive)</source>
        <translation>Salvar PDF/A (arquivo)</translation>
    </message>
    <message>
        <source>Not found</source>
        <translation>Não encontrado</translation>
    </message>
    <message>
        <source>%1 of %2</source>
        <comment>the current hit and the number of hits</comment>
        <translation>%1 de %2</translation>
    </message>
    <message>
        <source>The report could not be composed: %1</source>
        <translation>Falha na geração do relatório: %1</translation>
    </message>
    <message>
        <source>Composing the report...</source>
        <translation>Gerando o relatório...</translation>
    </message>
    <message>
        <source>Composing the report: %1 page(s)</source>
        <translation>Gerando o relatório: %1 página(s)</translation>
    </message>
    <message>
        <source>Page %1 of %2</source>
        <translation>Página %1 de %2</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is not a valid whole number.</source>
        <translation>&apos;%1&apos; não é um valor inteiro válido.</translation>
    </message>
    <message>
        <source>Workbook written to %1</source>
        <translation>Planilha gravada em %1</translation>
    </message>
    <message>
        <source>Workbook not written: %1</source>
        <translation>Planilha não gravada: %1</translation>
    </message>
    <message>
        <source>PDF/A written to %1</source>
        <translation>PDF/A gravado em %1</translation>
    </message>
    <message>
        <source>PDF/A not written: %1</source>
        <translation>PDF/A não gravado: %1</translation>
    </message>
    <message>
        <source>Unknown error</source>
        <translation>Erro desconhecido</translation>
    </message>
    <message>
        <source>Calendar (Alt+Down)</source>
        <translation>Calendário (Alt+Seta para baixo)</translation>
    </message>
    <message>
        <source>Incomplete date: %1 (day, month and year)</source>
        <translation>Data incompleta: %1 (dia, mês e ano)</translation>
    </message>
    <message>
        <source>Invalid date: %1 does not exist</source>
        <translation>Data inválida: %1 não existe</translation>
    </message>
    <message>
        <source>Date outside the accepted range: %1</source>
        <translation>Data fora do intervalo aceito: %1</translation>
    </message>
    <message>
        <source>The text pasted is not a date (day/month/year): %1</source>
        <translation>O texto colado não é uma data (dia/mês/ano): %1</translation>
    </message>
</context>
<context>
    <name>host::Messages</name>
    <message>
        <source>SQLite file or URI of the PostgreSQL server.</source>
        <translation>Arquivo SQLite ou URI do servidor PostgreSQL.</translation>
    </message>
    <message>
        <source>server</source>
        <translation>servidor</translation>
    </message>
    <message>
        <source>Database user.</source>
        <translation>Usuário do banco de dados.</translation>
    </message>
    <message>
        <source>user</source>
        <translation>usuário</translation>
    </message>
    <message>
        <source>Code of the default company.</source>
        <translation>Código da empresa padrão.</translation>
    </message>
    <message>
        <source>code</source>
        <translation>código</translation>
    </message>
    <message>
        <source>Path of the plug-in library (default: libr01plugin.so beside the program, or the installed one).</source>
        <translation>Caminho da biblioteca do plug-in (padrão: libr01plugin.so ao lado do programa, ou o instalado).</translation>
    </message>
    <message>
        <source>path</source>
        <translation>caminho</translation>
    </message>
    <message>
        <source>Opens the report modally at start and ends when it closes.</source>
        <translation>Abre o relatório modal ao iniciar e encerra quando ele fecha.</translation>
    </message>
    <message>
        <source>Loads the R01 plug-in and opens its report.
The password comes from R01_PASSWORD or from a question, never from the command line.</source>
        <translation>Carrega o plug-in R01 e abre o seu relatório.
A senha vem de R01_PASSWORD ou de uma pergunta, nunca da linha de comando.</translation>
    </message>
    <message>
        <source>Password of %1:</source>
        <translation>Senha de %1:</translation>
    </message>
    <message>
        <source>The plug-in file %1 does not exist.</source>
        <translation>O arquivo do plug-in %1 não existe.</translation>
    </message>
    <message>
        <source>Cannot load the plug-in %1: %2</source>
        <translation>Não foi possível carregar o plug-in %1: %2</translation>
    </message>
    <message>
        <source>The plug-in has no entry point %1</source>
        <translation>O plug-in não tem o ponto de entrada %1</translation>
    </message>
    <message>
        <source>The plug-in has no report entry point</source>
        <translation>O plug-in não tem ponto de entrada de relatório</translation>
    </message>
    <message>
        <source>This plug-in has no report entry point.</source>
        <translation>Este plug-in não tem ponto de entrada de relatório.</translation>
    </message>
    <message>
        <source>Current company: %1.</source>
        <translation>Empresa atual: %1.</translation>
    </message>
</context>
<context>
    <name>hostdb::Messages</name>
    <message>
        <source>Cannot set up the SQLite session</source>
        <translation>Não foi possível preparar a sessão SQLite</translation>
    </message>
    <message>
        <source>Cannot grant owner rights</source>
        <translation>Não foi possível conceder os direitos de dono</translation>
    </message>
    <message>
        <source>the session was opened before installSqliteRoutines()</source>
        <translation>a sessão foi aberta antes de installSqliteRoutines()</translation>
    </message>
    <message>
        <source>Cannot insert into %1</source>
        <translation>Não foi possível inserir em %1</translation>
    </message>
    <message>
        <source>%1 values for %2 columns</source>
        <translation>%1 valores para %2 colunas</translation>
    </message>
    <message>
        <source>Cannot make the demo logo</source>
        <translation>Não foi possível criar o logotipo de demonstração</translation>
    </message>
    <message>
        <source>image format %1 unavailable</source>
        <translation>formato de imagem %1 indisponível</translation>
    </message>
    <message>
        <source>Cannot start a transaction</source>
        <translation>Não foi possível iniciar uma transação</translation>
    </message>
    <message>
        <source>Cannot commit the demo data</source>
        <translation>Não foi possível confirmar os dados de demonstração</translation>
    </message>
    <message>
        <source>Cannot install the database</source>
        <translation>Não foi possível instalar o banco de dados</translation>
    </message>
    <message>
        <source>missing script %1</source>
        <translation>falta o script %1</translation>
    </message>
    <message>
        <source>Cannot commit</source>
        <translation>Não foi possível confirmar a transação</translation>
    </message>
    <message>
        <source>no role password was given</source>
        <translation>nenhuma senha do papel foi informada</translation>
    </message>
    <message>
        <source>the database already holds the suite&apos;s schemas (use --replace to overwrite them)</source>
        <translation>o banco de dados já contém os esquemas do sistema (use --replace para substituí-los)</translation>
    </message>
</context>
<context>
    <name>lookup::Messages</name>
    <message>
        <source>no search operator is selected</source>
        <translation>nenhum operador de pesquisa foi selecionado</translation>
    </message>
    <message>
        <source>unknown search operator: %1</source>
        <translation>operador de pesquisa desconhecido: %1</translation>
    </message>
    <message>
        <source>no search column is selected</source>
        <translation>nenhuma coluna de pesquisa foi selecionada</translation>
    </message>
    <message>
        <source>the statement has more columns than the grid can show</source>
        <translation>a instrução tem mais colunas do que a grade pode mostrar</translation>
    </message>
    <message>
        <source>the statement returns no column %1</source>
        <translation>a instrução não retorna a coluna %1</translation>
    </message>
</context>
<context>
    <name>outputs::Messages</name>
    <message>
        <source>no file name was given</source>
        <translation>nenhum nome de arquivo foi informado</translation>
    </message>
    <message>
        <source>the name ends in &quot;/&quot;, so it names a folder, not a file</source>
        <translation>o nome termina em &quot;/&quot;, então indica uma pasta, não um arquivo</translation>
    </message>
    <message>
        <source>the folder %1 does not exist</source>
        <translation>a pasta %1 não existe</translation>
    </message>
    <message>
        <source>%1 is not a folder</source>
        <translation>%1 não é uma pasta</translation>
    </message>
    <message>
        <source>it is a folder, not a file</source>
        <translation>é uma pasta, não um arquivo</translation>
    </message>
    <message>
        <source>it is not a regular file (a FIFO, a device or a socket)</source>
        <translation>não é um arquivo comum (é um FIFO, um dispositivo ou um socket)</translation>
    </message>
    <message>
        <source>the file was already given up</source>
        <translation>o arquivo já foi descartado</translation>
    </message>
    <message>
        <source>Cannot write %1: %2</source>
        <translation>Não foi possível gravar %1: %2</translation>
    </message>
    <message>
        <source>the writer left no regular file</source>
        <translation>o gravador não deixou um arquivo comum</translation>
    </message>
    <message>
        <source>The report is still being composed</source>
        <translation>O relatório ainda está sendo montado</translation>
    </message>
    <message>
        <source>The report has no pages to write</source>
        <translation>O relatório não tem páginas para gravar</translation>
    </message>
    <message>
        <source>The PDF writer refused the page size</source>
        <translation>O gerador de PDF recusou o tamanho da página</translation>
    </message>
    <message>
        <source>Cannot start page %1 of %2</source>
        <translation>Não foi possível iniciar a página %1 de %2</translation>
    </message>
    <message>
        <source>Cannot finish %1</source>
        <translation>Não foi possível concluir %1</translation>
    </message>
    <message>
        <source>Cannot paint into %1</source>
        <translation>Não foi possível desenhar em %1</translation>
    </message>
    <message>
        <source>the workbook could not be started</source>
        <translation>não foi possível iniciar a planilha</translation>
    </message>
    <message>
        <source>a cell was written before any sheet</source>
        <translation>uma célula foi gravada antes de qualquer aba</translation>
    </message>
    <message>
        <source>the sheet &quot;%1&quot; could not be added</source>
        <translation>não foi possível acrescentar a aba &quot;%1&quot;</translation>
    </message>
    <message>
        <source>cell %1,%2</source>
        <translation>célula %1,%2</translation>
    </message>
    <message>
        <source>the filter</source>
        <translation>o filtro</translation>
    </message>
    <message>
        <source>the workbook was already written</source>
        <translation>a planilha já foi gravada</translation>
    </message>
    <message>
        <source>a column&apos;s width</source>
        <translation>a largura de uma coluna</translation>
    </message>
    <message>
        <source>writing the workbook: %1</source>
        <translation>ao gravar a planilha: %1</translation>
    </message>
</context>
<context>
    <name>plugin::Messages</name>
    <message>
        <source>The R01 plug-in failed to load: %1</source>
        <translation>O plug-in R01 não pôde ser carregado: %1</translation>
    </message>
    <message>
        <source>Unknown error in the R01 plug-in</source>
        <translation>Erro desconhecido no plug-in R01</translation>
    </message>
    <message>
        <source>The R01 plug-in was released (LibExit was already called)</source>
        <translation>O plug-in R01 foi liberado (LibExit já foi chamada)</translation>
    </message>
    <message>
        <source>The R01 plug-in cannot show a window: the host&apos;s Qt application object has no widgets</source>
        <translation>O plug-in R01 não pode mostrar uma janela: o objeto de aplicação Qt do programa hospedeiro não tem widgets</translation>
    </message>
    <message>
        <source>The R01 plug-in cannot show a window: there is no display (DISPLAY, WAYLAND_DISPLAY and QT_QPA_PLATFORM are all unset)</source>
        <translation>O plug-in R01 não pode mostrar uma janela: não há tela (DISPLAY, WAYLAND_DISPLAY e QT_QPA_PLATFORM estão todas vazias)</translation>
    </message>
    <message>
        <source>The session module is released</source>
        <translation>O módulo de sessão foi liberado</translation>
    </message>
    <message>
        <source>LibExit was already called</source>
        <translation>LibExit já foi chamada</translation>
    </message>
    <message>
        <source>The R01 plug-in cannot show a window: the display &quot;%1&quot; (DISPLAY) cannot be opened</source>
        <translation>O plug-in R01 não pode mostrar uma janela: a tela &quot;%1&quot; (DISPLAY) não pode ser aberta</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Aviso</translation>
    </message>
</context>
<context>
    <name>printing::Messages</name>
    <message>
        <source>&quot;%1&quot; is not the name of a printer (QUEUE or QUEUE/INSTANCE, as lpstat -p lists them)</source>
        <translation>&quot;%1&quot; não é o nome de uma impressora (FILA ou FILA/INSTÂNCIA, como o lpstat -p as lista)</translation>
    </message>
    <message>
        <source>the print server &quot;%1&quot; did not answer within %2 seconds (--timeout)</source>
        <translation>o servidor de impressão &quot;%1&quot; não respondeu em %2 segundos (--timeout)</translation>
    </message>
    <message>
        <source>cannot reach the print server &quot;%1&quot;</source>
        <translation>não é possível alcançar o servidor de impressão &quot;%1&quot;</translation>
    </message>
    <message>
        <source>no default printer is set (name one with --printer)</source>
        <translation>nenhuma impressora padrão está definida (indique uma com --printer)</translation>
    </message>
    <message>
        <source>printer &quot;%1&quot; does not exist</source>
        <translation>a impressora &quot;%1&quot; não existe</translation>
    </message>
    <message>
        <source>printer &quot;%1&quot; refused the job: %2</source>
        <translation>a impressora &quot;%1&quot; recusou o trabalho: %2</translation>
    </message>
    <message>
        <source>Pages %1 to %2 are not in the report of %3 pages</source>
        <translation>As páginas %1 a %2 não estão no relatório de %3 páginas</translation>
    </message>
    <message>
        <source>The printer refused page %1</source>
        <translation>A impressora recusou a página %1</translation>
    </message>
    <message>
        <source>The printer did not finish the job</source>
        <translation>A impressora não concluiu o trabalho</translation>
    </message>
    <message>
        <source>The printer cannot start the job</source>
        <translation>A impressora não consegue iniciar o trabalho</translation>
    </message>
    <message>
        <source>The report is still being composed</source>
        <translation>O relatório ainda está sendo montado</translation>
    </message>
    <message>
        <source>The report has no pages to print</source>
        <translation>O relatório não tem páginas para imprimir</translation>
    </message>
    <message>
        <source>the print job was interrupted</source>
        <translation>o trabalho de impressão foi interrompido</translation>
    </message>
    <message>
        <source>cannot read the print job&apos;s file: %1</source>
        <translation>não é possível ler o arquivo do trabalho de impressão: %1</translation>
    </message>
</context>
<context>
    <name>r01::Messages</name>
    <message>
        <source>The production-line list has no ID_LINHA_PRODUCAO, CODIGO_EMPRESA or DESCRICAO column</source>
        <translation>A lista de linhas de produção não tem a coluna ID_LINHA_PRODUCAO, CODIGO_EMPRESA ou DESCRICAO</translation>
    </message>
</context>
<context>
    <name>startup::Messages</name>
    <message>
        <source>%1 beside the plug-in</source>
        <translation>%1 ao lado do plug-in</translation>
    </message>
    <message>
        <source>the role password is set nowhere: it is looked for in the environment variable %1, then in the line role_password= of the file %2</source>
        <translation>a senha do papel não está definida em lugar nenhum: ela é procurada na variável de ambiente %1 e depois na linha role_password= do arquivo %2</translation>
    </message>
    <message>
        <source>the role password cannot be read: %1 (it is looked for in the environment variable %2, then in the line role_password= of the file %3)</source>
        <translation>não é possível ler a senha do papel: %1 (ela é procurada na variável de ambiente %2 e depois na linha role_password= do arquivo %3)</translation>
    </message>
    <message>
        <source>permission denied</source>
        <translation>permissão negada</translation>
    </message>
    <message>
        <source>a chain of symbolic links that never ends</source>
        <translation>uma cadeia de links simbólicos sem fim</translation>
    </message>
    <message>
        <source>others than its owner may write it (chmod go-w)</source>
        <translation>outros além do dono podem gravá-lo (chmod go-w)</translation>
    </message>
    <message>
        <source>it belongs to another user (its owner must be root or the user running the program)</source>
        <translation>pertence a outro usuário (o dono deve ser root ou o usuário que executa o programa)</translation>
    </message>
    <message>
        <source>not a regular file</source>
        <translation>não é um arquivo comum</translation>
    </message>
    <message>
        <source>the line %1= is empty</source>
        <translation>a linha %1= está vazia</translation>
    </message>
    <message>
        <source>it has no line %1=</source>
        <translation>não tem a linha %1=</translation>
    </message>
</context>
</TS>
