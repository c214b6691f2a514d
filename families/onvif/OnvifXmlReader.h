// The one XML reader of the family's codecs: QXmlStreamReader, namespace-aware,
// over a document already bounded in size. It refuses a document that has a
// DOCTYPE (so no entity is ever declared, let alone resolved or expanded), an
// entity reference, or elements nested deeper than kMaxDepth, and keeps the
// namespace declarations in scope so that QName contents ("dn:Network...") are
// resolved by namespace URI, never by prefix.
#pragma once

#include <QByteArrayView>
#include <QString>
#include <QXmlStreamReader>
#include <vector>

namespace onvif
{

class OnvifXmlReader
{
public:
    static constexpr int kMaxDepth = 32;

    explicit OnvifXmlReader(QByteArrayView document);

    // Moves to the next start element inside the element at `depth` (0: the
    // document), or returns false once that element ended, at the end, or when
    // the document is refused. Text directly inside the element at `depth` is
    // appended to *text when given.
    bool NextChild(int depth, QString *text = nullptr);
    // The depth of the current element: 1 for the root.
    int Depth() const { return static_cast<int>(scopes.size()); }
    bool Is(QStringView namespaceUri, QStringView localName) const;
    QStringView NamespaceUri() const { return reader.namespaceUri(); }
    QStringView LocalName() const { return reader.name(); }
    QString Attribute(QStringView localName) const;
    // The text directly inside the current element, trimmed; its child
    // elements are skipped. Leaves the reader after the element's end.
    QString ReadText();
    struct QName {
        QString namespaceUri; // empty for an undeclared prefix
        QString localName;
    };
    // The current element's text read as a list of QNames, each resolved by
    // the namespace declarations in scope at that element.
    std::vector<QName> ReadQNames();
    // The document was refused or is not well-formed up to where it was read.
    bool Failed() const { return failed; }

private:
    bool Advance();
    static QString Resolve(const std::vector<QXmlStreamNamespaceDeclarations> &scopes,
                           QStringView prefix);

    QXmlStreamReader reader;
    std::vector<QXmlStreamNamespaceDeclarations> scopes;
    bool failed = false;
};

} // namespace onvif
