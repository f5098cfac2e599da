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
        <source>the report&apos;s rows of a line and slaughter day, with a header line of the field names; --format xlsx --output FILE writes a workbook of the rows and both legends</source>
        <translation>as linhas do relatório de uma linha de produção e dia de abate, com uma linha de cabeçalho com os nomes dos campos; --format xlsx --output FILE grava uma planilha com as linhas e as duas legendas</translation>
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
        <source>the destinations legend (after staging the day&apos;s head counts) and the reasons legend; --format xlsx --output FILE writes them to a workbook&apos;s sheet &quot;Legendas&quot;</source>
        <translation>a legenda de destinos (depois de preparar as contagens de cabeças do dia) e a legenda de motivos; --format xlsx --output FILE grava as duas na aba &quot;Legendas&quot; de uma planilha</translation>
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
</context>
<context>
    <name>forms::DateEdit</name>
    <message>
        <source>Data incompleta: %1 (dia, mês e ano)</source>
        <translation>Data incompleta: %1 (dia, mês e ano)</translation>
    </message>
    <message>
        <source>Data inválida: %1 não existe</source>
        <translation>Data inválida: %1 não existe</translation>
    </message>
    <message>
        <source>Data fora do intervalo aceito: %1</source>
        <translation>Data fora do intervalo aceito: %1</translation>
    </message>
</context>
<context>
    <name>host::HostWindow</name>
    <message>
        <source>Este plug-in não tem ponto de entrada de relatório.</source>
        <translation>Este plug-in não tem ponto de entrada de relatório.</translation>
    </message>
    <message>
        <source>Empresa atual: %1.</source>
        <translation>Empresa atual: %1.</translation>
    </message>
</context>
</TS>
