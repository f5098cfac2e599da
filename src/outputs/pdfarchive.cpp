/*
 * Builds the XMP packet that an archival PDF/A-1b file embeds, and returns it as UTF-8 bytes. The
 * packet holds the title, the creator tool, the producer, and one moment used as the creation,
 * modification and metadata date. It also holds the PDF/A identification. When `properties` is not
 * empty, it adds an extension schema that declares each property and then a description that
 * carries their values. Free text passes through `escaped()` before it goes into the XML, while
 * property names go in exactly as they are.
 */
#include "outputs/pdfarchive.h"

namespace outputs {

namespace {

// Escapes text for an XML element, then drops every code unit below 0x20 other than tab, LF and
// CR; for example, "a<b" followed by U+0001 becomes "a&lt;b".
QString escaped(const QString &text)
{
    QString result = text.toHtmlEscaped(); // &, <, > and "
    // `toHtmlEscaped` does not escape the apostrophe, so it is added here.
    result.replace(QLatin1Char('\''), QStringLiteral("&apos;"));
    // Characters XML 1.0 cannot carry at all are left out; tabs and line breaks stay.
    QString clean;
    clean.reserve(result.size());
    for (const QChar c : std::as_const(result)) {
        if (c.unicode() >= 0x20 || c == QLatin1Char('\t') || c == QLatin1Char('\n') || c == QLatin1Char('\r'))
            clean += c;
    }
    return clean;
}

// Any value other than Integer or Date, Text included, falls out of the switch and reads as
// "Text".
QString valueTypeName(PdfArchive::ValueType type)
{
    switch (type) {
    case PdfArchive::ValueType::Integer:
        return QStringLiteral("Integer");
    case PdfArchive::ValueType::Date:
        return QStringLiteral("Date");
    case PdfArchive::ValueType::Text:
        break;
    }
    return QStringLiteral("Text");
}

} // namespace

QString PdfArchive::xmpDate(const QDateTime &moment)
{
    // Fixes the offset at the moment's own, so the clock time and the offset printed below come
    // from one value.
    const QDateTime local = moment.toOffsetFromUtc(moment.offsetFromUtc());
    // Worked example: an offset of -10800 seconds gives -180 minutes, so sign '-', 180/60 = 3 and
    // 180%60 = 0, and the suffix is "-03:00". UTC gives "+00:00".
    const int offsetMinutes = local.offsetFromUtc() / 60;
    const QChar sign = offsetMinutes < 0 ? QLatin1Char('-') : QLatin1Char('+');
    return local.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")) + sign
        + QStringLiteral("%1:%2").arg(qAbs(offsetMinutes) / 60, 2, 10, QLatin1Char('0')).arg(qAbs(offsetMinutes) % 60, 2, 10, QLatin1Char('0'));
}

QByteArray PdfArchive::xmpPacket(const QString &title, const QString &creator, const QDateTime &created, const QString &producer) const
{
    // Computed once, so the creation, modification and metadata dates are always the same text.
    const QString date = xmpDate(created);
    const QString prefix = QLatin1String(NamespacePrefix);
    QString xml;
    // The begin attribute carries U+FEFF, which `toUtf8()` turns into the UTF-8 byte-order mark.
    xml += QStringLiteral("<?xpacket begin=\"") + QChar(0xFEFF) + QStringLiteral("\" id=\"W5M0MpCehiHzreSzNTczkc9d\"?>\n");
    xml += QStringLiteral("<x:xmpmeta xmlns:x=\"adobe:ns:meta/\">\n<rdf:RDF xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\">\n");

    xml += QStringLiteral("<rdf:Description rdf:about=\"\" xmlns:dc=\"http://purl.org/dc/elements/1.1/\">\n"
                          "<dc:format>application/pdf</dc:format>\n"
                          "<dc:title><rdf:Alt><rdf:li xml:lang=\"x-default\">%1</rdf:li></rdf:Alt></dc:title>\n"
                          "</rdf:Description>\n")
               .arg(escaped(title));
    xml += QStringLiteral("<rdf:Description rdf:about=\"\" xmlns:xmp=\"http://ns.adobe.com/xap/1.0/\">\n"
                          "<xmp:CreateDate>%1</xmp:CreateDate>\n<xmp:ModifyDate>%1</xmp:ModifyDate>\n"
                          "<xmp:MetadataDate>%1</xmp:MetadataDate>\n<xmp:CreatorTool>%2</xmp:CreatorTool>\n"
                          "</rdf:Description>\n")
               .arg(date, escaped(creator));
    xml += QStringLiteral("<rdf:Description rdf:about=\"\" xmlns:pdf=\"http://ns.adobe.com/pdf/1.3/\">\n"
                          "<pdf:Producer>%1</pdf:Producer>\n</rdf:Description>\n")
               .arg(escaped(producer));
    xml += QStringLiteral("<rdf:Description rdf:about=\"\" xmlns:pdfaid=\"http://www.aiim.org/pdfa/ns/id/\">\n"
                          "<pdfaid:part>1</pdfaid:part>\n<pdfaid:conformance>B</pdfaid:conformance>\n</rdf:Description>\n");

    // With no properties, no extension schema and no property description are written.
    if (!properties.isEmpty()) {
        // Properties outside the predefined schemas are described in the packet itself.
        xml += QStringLiteral("<rdf:Description rdf:about=\"\" xmlns:pdfaExtension=\"http://www.aiim.org/pdfa/ns/extension/\""
                              " xmlns:pdfaSchema=\"http://www.aiim.org/pdfa/ns/schema#\""
                              " xmlns:pdfaProperty=\"http://www.aiim.org/pdfa/ns/property#\">\n"
                              "<pdfaExtension:schemas><rdf:Bag><rdf:li rdf:parseType=\"Resource\">\n"
                              "<pdfaSchema:schema>R01 report</pdfaSchema:schema>\n"
                              "<pdfaSchema:namespaceURI>%1</pdfaSchema:namespaceURI>\n"
                              "<pdfaSchema:prefix>%2</pdfaSchema:prefix>\n"
                              "<pdfaSchema:property><rdf:Seq>\n")
                   .arg(QLatin1String(NamespaceUri), prefix);
        // First pass: each property's name, value type and escaped description go into the
        // schema's ordered list.
        for (const Property &property : properties) {
            xml += QStringLiteral("<rdf:li rdf:parseType=\"Resource\"><pdfaProperty:name>%1</pdfaProperty:name>"
                                  "<pdfaProperty:valueType>%2</pdfaProperty:valueType>"
                                  "<pdfaProperty:category>external</pdfaProperty:category>"
                                  "<pdfaProperty:description>%3</pdfaProperty:description></rdf:li>\n")
                       .arg(property.name, valueTypeName(property.type), escaped(property.description));
        }
        xml += QStringLiteral("</rdf:Seq></pdfaSchema:property>\n</rdf:li></rdf:Bag></pdfaExtension:schemas>\n</rdf:Description>\n");

        // Second pass, in the same prefix and namespace as the schema: each property's escaped
        // value, under the same unescaped name declared above.
        xml += QStringLiteral("<rdf:Description rdf:about=\"\" xmlns:%1=\"%2\">\n").arg(prefix, QLatin1String(NamespaceUri));
        for (const Property &property : properties)
            xml += QStringLiteral("<%1:%2>%3</%1:%2>\n").arg(prefix, property.name, escaped(property.value));
        xml += QStringLiteral("</rdf:Description>\n");
    }

    xml += QStringLiteral("</rdf:RDF>\n</x:xmpmeta>\n");
    // Room for editors to grow the packet in place, as the format suggests.
    xml += QString(2000, QLatin1Char(' ')) + QLatin1Char('\n');
    xml += QStringLiteral("<?xpacket end=\"w\"?>");
    return xml.toUtf8();
}

} // namespace outputs
