#pragma once

#include <QString>
#include <QStringList>
#include <QTest>

namespace testsupport {

// The password of every connection text in malformedServerRows(); none of its pieces may
// appear in an error.
inline const QStringList MalformedServerPasswordPieces = {QStringLiteral("Secr"), QStringLiteral("r3t")};

// Connection texts that cannot connect, each with a password, and the words of the error
// that names the malformed part. Columns "server" and "part".
inline void addMalformedServerRows()
{
    QTest::addColumn<QString>("server");
    QTest::addColumn<QString>("part");
    const struct
    {
        const char *name;
        const char *server;
        const char *part;
    } rows[] = {
        {"uri-bad-percent-in-database-name", "postgresql://u:Secr3t@host/x%zz", "nome do banco de dados"},
        {"uri-bad-percent-in-password", "postgresql://u:Secr%zz3t@host/x", "a senha"},
        {"uri-ipv6-never-closed", "postgresql://u:Secr3t@[::1", "nunca o fecha"},
        {"uri-ipv6-not-an-address", "postgresql://u:Secr3t@[zz]/x", "não contém um endereço IPv6 válido"},
        {"uri-ipv6-closed-twice", "postgresql://u:Secr3t@[::1]]/x", "depois do \"]\""},
        {"uri-bad-percent-in-query", "postgresql://u:Secr3t@host/x?a=%zz", "parâmetro 1 da consulta"},
        {"uri-query-parameter-without-equals", "postgresql://u:Secr3t@host/x?sslmode", "não tem \"=\""},
        {"uri-fragment", "postgresql://u:Secr3t@host/x#%zz", "fragmento"},
        {"uri-invalid-host-name", "postgresql://u:Secr3t@xn--/x", "não é um nome de host"},
        {"uri-unencoded-at-sign", "postgresql://u:Secr3t@@host/x", "%40"},
        {"uri-port-out-of-range", "postgresql://u:Secr3t@host:99999999/x", "porta"},
        {"key-value-unterminated-quote", "host=127.0.0.1 password='Secr3t and more", "não fecha as aspas"},
        {"key-value-word-without-equals", "host=127.0.0.1 password=Secr r3t", "opção 3"},
        {"key-value-invalid-keyword", "host=127.0.0.1 password=Secr3t pass'word=x", "não tem uma palavra-chave válida"},
        {"key-value-port-not-a-number", "host=127.0.0.1 port=5x password=Secr3t", "porta"},
        {"key-value-semicolon-in-value", "host=127.0.0.1 password=Secr3t application_name='a;b'", "\";\""},
    };
    for (const auto &row : rows)
        QTest::newRow(row.name) << QString::fromUtf8(row.server) << QString::fromUtf8(row.part);
}

} // namespace testsupport
