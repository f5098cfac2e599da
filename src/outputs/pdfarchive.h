#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>

namespace outputs {

// What an archival PDF (PDF/A-1b) says about itself in its XMP metadata: the title, the
// program that made it, the moment it was made, and the report's own facts, each a
// property of the report's namespace (described in the packet as archival readers
// require). Values are escaped for XML; names must be XML names.
class PdfArchive
{
public:
    enum class ValueType { Text, Integer, Date };

    struct Property
    {
        QString name; // an XML name, e.g. "linhaProducao"
        QString value;
        ValueType type = ValueType::Text;
        QString description; // one line, for the schema description
    };

    static constexpr const char *NamespaceUri = "http://r01.invalid/ns/relatorio/1.0/";
    static constexpr const char *NamespacePrefix = "r01";

    QList<Property> properties;

    // The XMP packet: the document's title and creator as its information says, creation
    // and modification at `created`, and the producer named as the PDF writer names itself.
    QByteArray xmpPacket(const QString &title, const QString &creator, const QDateTime &created, const QString &producer) const;

    // A moment in XMP's form: 2026-12-15T06:30:00-03:00.
    static QString xmpDate(const QDateTime &moment);
};

} // namespace outputs
