/*
 * Builds the bytes of a camera search message. The caller makes an id with NewMessageId, hands it
 * to ProbeMessage and can keep it to match the answers.
 */
#include "OnvifProbe.h"

#include "OnvifNamespaces.h"

#include <QUuid>

using namespace Qt::StringLiterals;

namespace onvif
{

QString NewMessageId()
{
    return u"urn:uuid:"_s + QUuid::createUuid().toString(QUuid::WithoutBraces);
}

QByteArray ProbeMessage(const QString &messageId)
{
    // The nine markers are filled in a single pass, so a percent sign inside a value is not taken
    // for another marker. The id is escaped because it may be any text.
    const QString message =
        u"<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
        u"<s:Envelope xmlns:s=\"%1\" xmlns:a=\"%2\" xmlns:d=\"%3\" xmlns:dn=\"%4\">"
        u"<s:Header>"
        u"<a:Action s:mustUnderstand=\"1\">%5</a:Action>"
        u"<a:MessageID>%6</a:MessageID>"
        u"<a:ReplyTo><a:Address>%7</a:Address></a:ReplyTo>"
        u"<a:To s:mustUnderstand=\"1\">%8</a:To>"
        u"</s:Header>"
        u"<s:Body><d:Probe><d:Types>dn:%9</d:Types></d:Probe></s:Body>"
        u"</s:Envelope>"_s.arg(kSoapEnvelopeNs, kAddressingNs, kDiscoveryNs, kNetworkWsdlNs,
                               kProbeAction, messageId.toHtmlEscaped(), kAnonymousAddress,
                               kDiscoveryTo, kCameraType);
    return message.toUtf8();
}

} // namespace onvif
