/*
 * Turns a byte stream into HTTP requests and builds the response text. Feed appends what arrived
 * to one buffer, has ParseHead read the head once its blank line is there, and reports Complete
 * when the body is in too. Take then hands the request out and cuts it from the buffer, so bytes
 * of a following request stay in front for the next Feed. A failure is kept in status and ends the
 * reader's work for good.
 */
#include "OnvifHttp.h"

#include "TextParse.h"

#include <algorithm>
#include <cctype>

namespace onvif
{

namespace
{

constexpr int kBadRequest = 400;
constexpr int kLengthRequired = 411;
constexpr int kTooLarge = 413;
constexpr int kHeaderTooLarge = 431;
constexpr int kNotImplemented = 501;
constexpr int kVersionNotSupported = 505;
constexpr std::string_view kHeadEnd = "\r\n\r\n";

std::string Lower(std::string_view text)
{
    std::string out(text);
    // The lambda takes unsigned char because std::tolower is undefined for negative values, which
    // a plain char above 127 can be.
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

std::string Trim(std::string_view text)
{
    const std::size_t start = text.find_first_not_of(" \t");
    if (start == std::string_view::npos)
        return {};
    return std::string(text.substr(start, text.find_last_not_of(" \t") - start + 1));
}

} // namespace

// Compares exactly, so lowerName must already be lower case. The first of several equal names
// wins. The pointer refers into headers and lasts only as long as they stay unchanged.
const std::string *HttpRequest::Header(std::string_view lowerName) const
{
    for (const auto &[name, value] : headers) {
        if (name == lowerName)
            return &value;
    }
    return nullptr;
}

HttpRequestReader::State HttpRequestReader::Fail(int failure)
{
    status = failure;
    return State::Failed;
}

// Parses the head in front of headEnd, the offset of the blank-line marker. Success returns
// NeedMore, as Feed still has to compare the buffer with the body length. The member head is set
// only at the end, so a refused head leaves it empty.
HttpRequestReader::State HttpRequestReader::ParseHead(std::size_t headEnd)
{
    HttpRequest request;
    std::string_view text(buffer.data(), headEnd);
    std::size_t lineEnd = text.find("\r\n");
    const std::string_view requestLine = text.substr(0, lineEnd);
    const std::size_t firstSpace = requestLine.find(' ');
    const std::size_t lastSpace = requestLine.rfind(' ');
    // Equal positions mean a single space, so one of the three parts is missing. With more than
    // two spaces, the inner ones stay in the target.
    if (firstSpace == std::string_view::npos || firstSpace == lastSpace)
        return Fail(kBadRequest);
    request.method = std::string(requestLine.substr(0, firstSpace));
    request.target = std::string(requestLine.substr(firstSpace + 1, lastSpace - firstSpace - 1));
    const std::string_view version = requestLine.substr(lastSpace + 1);
    if (version != "HTTP/1.1" && version != "HTTP/1.0")
        return Fail(kVersionNotSupported);
    request.keepAlive = version == "HTTP/1.1";
    // With no header lines lineEnd is npos and the loop is skipped; it also becomes npos after the
    // last line, which has no CRLF inside text.
    while (lineEnd != std::string_view::npos && lineEnd < text.size()) {
        const std::size_t start = lineEnd + 2;
        lineEnd = text.find("\r\n", start);
        const std::string_view line = text.substr(start, lineEnd - start);
        const std::size_t colon = line.find(':');
        if (colon == std::string_view::npos || colon == 0)
            return Fail(kBadRequest);
        request.headers.emplace_back(Lower(line.substr(0, colon)), Trim(line.substr(colon + 1)));
    }
    if (const std::string *connection = request.Header("connection")) {
        const std::string value = Lower(*connection);
        if (value.find("close") != std::string::npos)
            request.keepAlive = false;
        else if (value.find("keep-alive") != std::string::npos)
            request.keepAlive = true;
    }
    // Checked before Content-Length, because a chunked body's end could not be found by a byte
    // count.
    if (request.Header("transfer-encoding"))
        return Fail(kNotImplemented);
    bodyLength = 0;
    if (const std::string *length = request.Header("content-length")) {
        const auto parsed = text::ParseUnsigned(*length, UINT32_MAX);
        if (!parsed)
            return Fail(kBadRequest);
        if (*parsed > kMaxBodyBytes)
            return Fail(kTooLarge);
        bodyLength = *parsed;
    } else if (request.method == "POST") {
        return Fail(kLengthRequired);
    }
    // For "POST /x HTTP/1.1" with the single header "Content-Length: 5", headEnd is 35 and
    // bodyStart 39, so the request is whole at 44 buffered bytes.
    bodyStart = headEnd + kHeadEnd.size();
    head = std::move(request);
    return State::NeedMore;
}

// An empty view is valid input: after Take it checks whether the bytes left over already hold
// another request.
HttpRequestReader::State HttpRequestReader::Feed(std::string_view bytes)
{
    if (status != 0)
        return State::Failed;
    buffer += bytes;
    if (!head) {
        const std::size_t headEnd = buffer.find(kHeadEnd);
        if (headEnd == std::string::npos)
            return buffer.size() > kMaxHeaderBytes ? Fail(kHeaderTooLarge) : State::NeedMore;
        // Needed besides the check above, since an oversized head may arrive together with its end
        // marker.
        if (headEnd > kMaxHeaderBytes)
            return Fail(kHeaderTooLarge);
        if (ParseHead(headEnd) == State::Failed)
            return State::Failed;
    }
    return buffer.size() >= bodyStart + bodyLength ? State::Complete : State::NeedMore;
}

// Call only after Feed returned Complete; without a parsed head the dereference is undefined.
HttpRequest HttpRequestReader::Take()
{
    HttpRequest request = std::move(*head);
    request.body = buffer.substr(bodyStart, bodyLength);
    buffer.erase(0, bodyStart + bodyLength);
    head.reset();
    bodyStart = 0;
    bodyLength = 0;
    return request;
}

const char *HttpReason(int status)
{
    switch (status) {
    case 200:
        return "OK";
    case 400:
        return "Bad Request";
    case 401:
        return "Unauthorized";
    case 404:
        return "Not Found";
    case 405:
        return "Method Not Allowed";
    case 411:
        return "Length Required";
    case 413:
        return "Content Too Large";
    case 431:
        return "Request Header Fields Too Large";
    case 500:
        return "Internal Server Error";
    case 501:
        return "Not Implemented";
    case 503:
        return "Service Unavailable";
    case 505:
        return "HTTP Version Not Supported";
    default:
        return "Unknown";
    }
}

// Content-Length is taken from the body's size in bytes, so the client can find the end on a
// kept-open connection.
std::string EncodeHttpResponse(int status, std::string_view contentType, std::string_view body,
                               bool keepAlive, const std::vector<std::string> &extraHeaders)
{
    std::string response = "HTTP/1.1 " + std::to_string(status) + " " + HttpReason(status) +
                           "\r\nServer: camsim\r\nContent-Type: " + std::string(contentType) +
                           "\r\nContent-Length: " + std::to_string(body.size()) +
                           "\r\nConnection: " + (keepAlive ? "keep-alive" : "close") + "\r\n";
    for (const std::string &line : extraHeaders)
        response += line + "\r\n";
    response += "\r\n";
    response += body;
    return response;
}

} // namespace onvif
