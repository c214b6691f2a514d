// Requests as an ONVIF client writes them, built by hand for the tests of
// camsim's ONVIF devices: a SOAP 1.2 envelope with an optional WS-Security
// UsernameToken (PasswordDigest) and one device-service operation.
#pragma once

#include "OnvifHttp.h"
#include "OnvifSecurity.h"

#include <string>

namespace onviftest
{

inline std::string Token(const std::string &user, const std::string &password,
                         const std::string &nonce, const std::string &created)
{
    return "<s:Header><wsse:Security xmlns:wsse=\"" + std::string(onvif::kSecurityNs) +
           "\" xmlns:wsu=\"" + onvif::kUtilityNs + "\"><wsse:UsernameToken><wsse:Username>" + user +
           "</wsse:Username><wsse:Password Type=\"" + onvif::kPasswordDigestType + "\">" +
           onvif::PasswordDigest(nonce, created, password) + "</wsse:Password><wsse:Nonce>" +
           onvif::Base64Encode(nonce) + "</wsse:Nonce><wsu:Created>" + created +
           "</wsu:Created></wsse:UsernameToken></wsse:Security></s:Header>";
}

inline std::string Envelope(const std::string &operation, const std::string &header = {})
{
    return "<?xml version=\"1.0\"?><s:Envelope xmlns:s=\"http://www.w3.org/2003/05/soap-envelope\" "
           "xmlns:tds=\"http://www.onvif.org/ver10/device/wsdl\" "
           "xmlns:tt=\"http://www.onvif.org/ver10/schema\">" +
           header + "<s:Body>" + operation + "</s:Body></s:Envelope>";
}

inline onvif::HttpRequest Post(const std::string &body)
{
    onvif::HttpRequest request;
    request.method = "POST";
    request.target = onvif::kServicePath;
    request.headers = {{"content-type", "application/soap+xml"}};
    request.body = body;
    return request;
}

} // namespace onviftest
