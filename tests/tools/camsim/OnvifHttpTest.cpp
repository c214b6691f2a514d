// camsim's HTTP request reader: whole requests from pieces and pipelined
// ones, and the bounded refusals, each with its status.
#include "OnvifHttp.h"
#include "CaseName.h"

#include <gtest/gtest.h>

namespace
{

using State = onvif::HttpRequestReader::State;

// Builds a POST whose Content-Length is taken from the body, so the two agree. Whatever is passed
// as extra lands between two header lines and must end with its own CRLF.
std::string Request(const std::string &body, const std::string &extra = {})
{
    return "POST /onvif/device_service HTTP/1.1\r\nHost: x\r\nContent-Type: "
           "application/soap+xml\r\n" +
           extra + "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
}

TEST(OnvifHttpReader, ReadsARequestFedByteByByte)
{
    onvif::HttpRequestReader reader;
    const std::string bytes = Request("<x/>", "Connection: close\r\n");
    // Feeds all bytes but the last; each must leave the reader waiting. Writing i + 1 < size()
    // avoids subtracting from an unsigned size.
    for (std::size_t i = 0; i + 1 < bytes.size(); ++i)
        ASSERT_EQ(reader.Feed(bytes.substr(i, 1)), State::NeedMore) << i;
    ASSERT_EQ(reader.Feed(bytes.substr(bytes.size() - 1)), State::Complete);
    const onvif::HttpRequest request = reader.Take();
    EXPECT_EQ(request.method, "POST");
    EXPECT_EQ(request.target, "/onvif/device_service");
    EXPECT_EQ(request.body, "<x/>");
    EXPECT_FALSE(request.keepAlive);
    // The header was sent as Content-Type and is found by its lower-case name.
    EXPECT_EQ(*request.Header("content-type"), "application/soap+xml");
    EXPECT_TRUE(reader.idle());
}

TEST(OnvifHttpReader, KeepsThePipelinedRequestForLater)
{
    onvif::HttpRequestReader reader;
    ASSERT_EQ(reader.Feed(Request("first") + Request("second")), State::Complete);
    EXPECT_EQ(reader.Take().body, "first");
    // The first Feed already delivered the second request's bytes. After Take, an empty Feed is
    // enough to have them parsed, so a caller need not wait for more input.
    ASSERT_EQ(reader.Feed({}), State::Complete);
    const onvif::HttpRequest second = reader.Take();
    EXPECT_EQ(second.body, "second");
    // No Connection header was sent, and HTTP/1.1 keeps the connection open by default.
    EXPECT_TRUE(second.keepAlive);
}

struct RefusalCase {
    // This text becomes the test's name through CaseName, and gtest needs the names within a suite
    // to be unique.
    const char *what;
    std::string bytes;
    int status;
};

class OnvifHttpRefusal : public testing::TestWithParam<RefusalCase>
{
};

TEST_P(OnvifHttpRefusal, RefusesWithItsStatus)
{
    onvif::HttpRequestReader reader;
    EXPECT_EQ(reader.Feed(GetParam().bytes), State::Failed);
    EXPECT_EQ(reader.failureStatus(), GetParam().status);
}

// The oversized body is refused from its declared length, since no body byte is sent. The chunked,
// colon-less and HTTP/2.0 cases have no Content-Length either, yet get their own status and not
// 411. The last case has no blank line: 20 bytes precede the kMaxHeaderBytes letters, so the limit
// is passed before the header ends.
INSTANTIATE_TEST_SUITE_P(
    Onvif, OnvifHttpRefusal,
    testing::Values(
        RefusalCase{"body over 64 KiB",
                    "POST / HTTP/1.1\r\nContent-Length: " +
                        std::to_string(onvif::kMaxBodyBytes + 1) + "\r\n\r\n",
                    413},
        RefusalCase{"post without length", "POST / HTTP/1.1\r\nHost: x\r\n\r\n", 411},
        RefusalCase{"chunked", "POST / HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n", 501},
        RefusalCase{"length not a number", "POST / HTTP/1.1\r\nContent-Length: -1\r\n\r\n", 400},
        RefusalCase{"header without colon", "POST / HTTP/1.1\r\nHost\r\n\r\n", 400},
        RefusalCase{"no version", "POST /\r\n\r\n", 400},
        RefusalCase{"other version", "POST / HTTP/2.0\r\n\r\n", 505},
        RefusalCase{"header over 8 KiB",
                    "POST / HTTP/1.1\r\nX: " + std::string(onvif::kMaxHeaderBytes, 'a'), 431}),
    [](const auto &info) { return CaseName(info.param.what); });

TEST(OnvifHttpResponse, CarriesLengthAndConnection)
{
    const std::string response =
        onvif::EncodeHttpResponse(401, "text/plain", "no", false, {"WWW-Authenticate: Digest x"});
    EXPECT_EQ(response.rfind("HTTP/1.1 401 Unauthorized\r\n", 0), 0u);
    EXPECT_NE(response.find("Content-Length: 2\r\n"), std::string::npos);
    EXPECT_NE(response.find("Connection: close\r\n"), std::string::npos);
    EXPECT_NE(response.find("WWW-Authenticate: Digest x\r\n"), std::string::npos);
    // The last six bytes are the four of the blank line and the two of the body, so nothing
    // follows the body and no header comes after the blank line.
    EXPECT_EQ(response.substr(response.size() - 6), "\r\n\r\nno");
}

} // namespace
