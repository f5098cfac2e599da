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
