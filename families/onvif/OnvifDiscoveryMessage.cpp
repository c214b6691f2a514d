/*
 * Turns one datagram into a typed message in a single forward pass over its XML.
 * DecodeDiscoveryMessage walks the children of the Envelope, ReadHeader and ReadBody collect from
 * theirs, and ReadMatch builds a record that Keep admits or drops. These readers note the depth of
 * their element on entry and loop over its children, so the XML reader must stand on the start
 * element when they are called. Header and body are compared only after the document was read to
 * its end.
 */
#include "OnvifDiscoveryMessage.h"

#include "OnvifNamespaces.h"
#include "OnvifXmlReader.h"

#include <QUrl>
#include <QUuid>

using namespace Qt::StringLiterals;

namespace onvif
{

namespace
{

constexpr QStringView kScopePrefix = u"onvif://www.onvif.org/";
constexpr QStringView kUuidScheme = u"urn:uuid:";

// "urn:uuid:" and the UUID in lower case, or empty for any other address.
QString EndpointAddress(const QString &text)
{
    // The scheme is matched in any case and the UUID is written out anew, so two spellings of one
    // address give the same endpoint text and compare equal.
    if (!text.startsWith(kUuidScheme, Qt::CaseInsensitive))
        return {};
    const QUuid uuid = QUuid::fromString(QStringView(text).mid(kUuidScheme.size()));
    if (uuid.isNull())
        return {};
    return kUuidScheme.toString() + uuid.toString(QUuid::WithoutBraces);
}

QStringList SplitList(const QString &text)
{
    // Repeated spaces yield no empty entries, and an empty text yields an empty list.
    return text.split(u' ', Qt::SkipEmptyParts);
}

bool HasCameraType(OnvifXmlReader &reader)
{
    // The prefix in the text is the sender's choice, so the type is compared by the namespace it
    // resolves to.
    for (const OnvifXmlReader::QName &type : reader.ReadQNames()) {
        if (type.namespaceUri == kNetworkWsdlNs && type.localName == kCameraType)
            return true;
    }
    return false;
}

// One ProbeMatch, Hello or Bye record; the reader is at its start element.
DiscoveryMatch ReadMatch(OnvifXmlReader &reader)
{
    DiscoveryMatch match;
    const int depth = reader.Depth();
    while (reader.NextChild(depth)) {
        if (reader.Is(kAddressingNs, u"EndpointReference")) {
            const int referenceDepth = reader.Depth();
            while (reader.NextChild(referenceDepth)) {
                // An address that is no UUID URN leaves the endpoint empty, and Keep then drops
                // the record.
                if (reader.Is(kAddressingNs, u"Address"))
                    match.endpoint = EndpointAddress(reader.ReadText());
            }
        } else if (reader.Is(kDiscoveryNs, u"Types")) {
            // Without a Types element camera stays false, which costs a ProbeMatch or Hello its
            // place but not a Bye.
            match.camera = HasCameraType(reader);
        } else if (reader.Is(kDiscoveryNs, u"Scopes")) {
            match.scopes = SplitList(reader.ReadText());
        } else if (reader.Is(kDiscoveryNs, u"XAddrs")) {
            match.xaddrs = SplitList(reader.ReadText());
        } else if (reader.Is(kDiscoveryNs, u"MetadataVersion")) {
            // Text that is no number gives 0, the same as a missing element.
            match.metadataVersion = reader.ReadText().toInt();
        }
    }
    return match;
}

// Reads message.kind, so the caller must set the kind before it adds a record.
void Keep(OnvifDiscoveryMessage &message, DiscoveryMatch match)
{
    if (match.endpoint.isEmpty() || message.matches.size() >= kMaxMatches)
        return;
    if (message.kind != DiscoveryKind::kBye && !match.camera)
        return;
    message.matches.push_back(std::move(match));
}

struct Header {
    QString action;
    QString messageId;
    QString relatesTo;
};

Header ReadHeader(OnvifXmlReader &reader)
{
    Header header;
    const int depth = reader.Depth();
    // The elements may come in any order; of a repeated one the last counts.
    while (reader.NextChild(depth)) {
        if (reader.Is(kAddressingNs, u"Action"))
            header.action = reader.ReadText();
        else if (reader.Is(kAddressingNs, u"MessageID"))
            header.messageId = reader.ReadText();
        else if (reader.Is(kAddressingNs, u"RelatesTo"))
            header.relatesTo = reader.ReadText();
    }
    return header;
}

// The body's message; false when it holds none of the three.
bool ReadBody(OnvifXmlReader &reader, OnvifDiscoveryMessage *message, bool *found)
{
    const int depth = reader.Depth();
    while (reader.NextChild(depth)) {
        // The first recognised message wins. The loop still runs on to move the reader past the
        // rest of the body, and since found belongs to the caller, a second Body adds nothing
        // either.
        if (*found)
            continue;
        if (reader.Is(kDiscoveryNs, u"ProbeMatches")) {
            *found = true;
            message->kind = DiscoveryKind::kProbeMatches;
            const int matchesDepth = reader.Depth();
            while (reader.NextChild(matchesDepth)) {
                if (reader.Is(kDiscoveryNs, u"ProbeMatch"))
                    Keep(*message, ReadMatch(reader));
            }
        } else if (reader.Is(kDiscoveryNs, u"Hello") || reader.Is(kDiscoveryNs, u"Bye")) {
            *found = true;
            // Set before ReadMatch moves the reader on, as LocalName must still be that of the
            // Hello or Bye, and before Keep looks at the kind.
            message->kind =
                reader.LocalName() == u"Hello" ? DiscoveryKind::kHello : DiscoveryKind::kBye;
            Keep(*message, ReadMatch(reader));
        }
    }
    return *found;
}

QStringView ActionOf(DiscoveryKind kind)
{
    switch (kind) {
    case DiscoveryKind::kProbeMatches:
        return kProbeMatchesAction;
    case DiscoveryKind::kHello:
        return kHelloAction;
    case DiscoveryKind::kBye:
        return kByeAction;
    }
    return {};
}

} // namespace

std::optional<OnvifDiscoveryMessage> DecodeDiscoveryMessage(QByteArrayView datagram)
{
    if (datagram.size() > kMaxDatagramBytes)
        return std::nullopt;
    OnvifXmlReader reader(datagram);
    if (!reader.NextChild(0) || !reader.Is(kSoapEnvelopeNs, u"Envelope"))
        return std::nullopt;
    OnvifDiscoveryMessage message;
    Header header;
    bool found = false;
    // The Envelope is at depth 1, so this visits its direct children. Header and Body may come in
    // either order.
    while (reader.NextChild(1)) {
        if (reader.Is(kSoapEnvelopeNs, u"Header"))
            header = ReadHeader(reader);
        else if (reader.Is(kSoapEnvelopeNs, u"Body"))
            ReadBody(reader, &message, &found);
    }
    // The whole document must be well-formed, not just the part read.
    while (reader.NextChild(0)) {
    }
    // The found test is needed because kind starts as kHello: a Hello action over an empty body
    // would otherwise match. The Action must name the same message as the body, so a Bye under a
    // Hello action is refused.
    if (reader.Failed() || !found || header.action != ActionOf(message.kind))
        return std::nullopt;
    message.messageId = header.messageId;
    message.relatesTo = header.relatesTo;
    if (message.kind == DiscoveryKind::kProbeMatches && message.relatesTo.isEmpty())
        return std::nullopt;
    return message;
}

QString ScopeValue(const QStringList &scopes, QStringView kind)
{
    const QString prefix = kScopePrefix.toString() + kind.toString() + u'/';
    for (const QString &scope : scopes) {
        if (scope.startsWith(prefix, Qt::CaseInsensitive))
            return QUrl::fromPercentEncoding(QStringView(scope).mid(prefix.size()).toUtf8());
    }
    return {};
}

} // namespace onvif
