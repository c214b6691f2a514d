/*
 * Walks an XML document token by token, keeping a stack with one entry of namespace declarations
 * per open element. Only Advance moves the reader or changes the stack, whose size is the depth
 * that NextChild and ReadText steer by. A refusal sets a flag that stays set, so later steps end
 * at once.
 */
#include "OnvifXmlReader.h"

namespace onvif
{

OnvifXmlReader::OnvifXmlReader(QByteArrayView document)
    : reader(QByteArray(document.data(), document.size()))
{
    reader.setNamespaceProcessing(true);
}

bool OnvifXmlReader::Advance()
{
    if (failed)
        return false;
    switch (reader.readNext()) {
    case QXmlStreamReader::DTD:
    case QXmlStreamReader::EntityReference:
    case QXmlStreamReader::Invalid:
        failed = true;
        return false;
    case QXmlStreamReader::StartElement:
        // Tested before the push: with 32 elements open, the next start tag is refused.
        if (Depth() >= kMaxDepth) {
            failed = true;
            return false;
        }
        scopes.push_back(reader.namespaceDeclarations());
        return true;
    case QXmlStreamReader::EndElement:
        // Popped on the end tag, so Depth() then already gives the parent's depth; the loops below
        // rely on this to see that their element has ended.
        scopes.pop_back();
        return true;
    case QXmlStreamReader::EndDocument:
        return false;
    default:
        return true;
    }
}

bool OnvifXmlReader::NextChild(int depth, QString *text)
{
    while (Advance()) {
        if (text && reader.isCharacters() && Depth() == depth)
            *text += reader.text();
        if (reader.isStartElement() && Depth() == depth + 1)
            return true;
        // With depth 1, a child's end tag leaves Depth() at 1 and the walk goes on; the root's own
        // leaves 0 and stops it.
        if (reader.isEndElement() && Depth() < depth)
            return false;
    }
    return false;
}

bool OnvifXmlReader::Is(QStringView namespaceUri, QStringView localName) const
{
    return reader.namespaceUri() == namespaceUri && reader.name() == localName;
}

QString OnvifXmlReader::Attribute(QStringView localName) const
{
    for (const QXmlStreamAttribute &attribute : reader.attributes()) {
        if (attribute.name() == localName)
            return attribute.value().toString();
    }
    return {};
}

QString OnvifXmlReader::ReadText()
{
    const int depth = Depth();
    QString text;
    while (Advance()) {
        if (reader.isEndElement() && Depth() < depth)
            break;
        if (reader.isCharacters() && Depth() == depth)
            text += reader.text();
    }
    return text.trimmed();
}

QString OnvifXmlReader::Resolve(const std::vector<QXmlStreamNamespaceDeclarations> &scopes,
                                QStringView prefix)
{
    // Innermost element first, so a redeclared prefix hides the outer one.
    for (auto scope = scopes.rbegin(); scope != scopes.rend(); ++scope) {
        for (const QXmlStreamNamespaceDeclaration &declaration : *scope) {
            if (declaration.prefix() == prefix)
                return declaration.namespaceUri().toString();
        }
    }
    return {};
}

std::vector<OnvifXmlReader::QName> OnvifXmlReader::ReadQNames()
{
    // ReadText leaves the element, and its declarations with it.
    const std::vector<QXmlStreamNamespaceDeclarations> inScope = scopes;
    std::vector<QName> names;
    for (const QString &qname : ReadText().simplified().split(u' ', Qt::SkipEmptyParts)) {
        const qsizetype colon = qname.indexOf(u':');
        // Without a colon the prefix is empty, which matches a default namespace declaration, and
        // mid(0) keeps the whole name.
        const QStringView prefix = colon < 0 ? QStringView() : QStringView(qname).left(colon);
        names.push_back({Resolve(inScope, prefix), qname.mid(colon + 1)});
    }
    return names;
}

} // namespace onvif
