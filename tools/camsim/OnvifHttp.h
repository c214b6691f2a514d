// camsim's own HTTP/1.1 for the ONVIF device service: an incremental reader of
// requests, bounded in header and body size, and the writer of responses.
// Bodies come with Content-Length only; chunked requests are refused.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace onvif
{

inline constexpr std::size_t kMaxHeaderBytes = 8 * 1024;
inline constexpr std::size_t kMaxBodyBytes = 64 * 1024;

struct HttpRequest {
    std::string method;
    std::string target;
    // Names in lower case, values trimmed.
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;
    bool keepAlive = true;

    const std::string *Header(std::string_view lowerName) const;
};

class HttpRequestReader
{
public:
    enum class State { NeedMore, Complete, Failed };

    // Takes received bytes; Complete once a whole request is read (bytes after
    // it stay for the next one), Failed for a request to refuse with
    // failureStatus().
    State Feed(std::string_view bytes);
    // The request read, and the reader ready for the next one.
    HttpRequest Take();
    int failureStatus() const { return status; }
    bool idle() const { return buffer.empty(); }

private:
    State Fail(int failure);
    State ParseHead(std::size_t headEnd);

    std::string buffer;
    std::optional<HttpRequest> head;
    std::size_t bodyStart = 0;
    std::size_t bodyLength = 0;
    int status = 0;
};

// A whole response; `extraHeaders` are complete lines without CRLF.
std::string EncodeHttpResponse(int status, std::string_view contentType, std::string_view body,
                               bool keepAlive, const std::vector<std::string> &extraHeaders = {});

const char *HttpReason(int status);

} // namespace onvif
