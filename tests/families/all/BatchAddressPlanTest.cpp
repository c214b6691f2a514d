// The batch address planner: consecutive addresses from the start, skipping
// held addresses and the gateway, ending at the subnet's broadcast address,
// and the checks of its three inputs.
#include "BatchAddressPlan.h"
#include "CaseName.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace
{

// Feeds two tables of cases to BatchAddressPlan: PlanCase rows go through Plan, CheckCase rows
// through Check. A Plan result is compared as a whole vector, so its length and order count as
// well as its addresses. The `what` text of a row becomes its test name through CaseName, so a new
// row needs a text of its own within its table.
struct PlanCase {
    const char *what;
    int devices;
    QString start;
    QString netmask;
    QString gateway;
    QSet<QString> held;
    // One entry per device, in order. An empty string marks a device that got no address, while an
    // empty vector means nothing was planned.
    std::vector<QString> expected;
};

class BatchAddressPlanTest : public testing::TestWithParam<PlanCase>
{
};

TEST_P(BatchAddressPlanTest, GivesEachDeviceItsAddress)
{
    const PlanCase &c = GetParam();
    EXPECT_EQ(BatchAddressPlan::Plan(c.devices, c.start, c.netmask, c.gateway, c.held), c.expected);
}

// Leaves the last octet to the hosts: .1 to .254 are usable, .0 is the network and .255 the
// broadcast address.
const QString kMask24 = u"255.255.255.0"_s;

INSTANTIATE_TEST_SUITE_P(
    Plans, BatchAddressPlanTest,
    testing::Values(
        PlanCase{"consecutive from the start",
                 3,
                 u"10.0.0.8"_s,
                 kMask24,
                 u"10.0.0.254"_s,
                 {},
                 {u"10.0.0.8"_s, u"10.0.0.9"_s, u"10.0.0.10"_s}},
        PlanCase{"held addresses and the gateway are skipped",
                 3,
                 u"10.0.0.1"_s,
                 kMask24,
                 u"10.0.0.2"_s,
                 {u"10.0.0.1"_s, u"10.0.0.4"_s},
                 {u"10.0.0.3"_s, u"10.0.0.5"_s, u"10.0.0.6"_s}},
        PlanCase{"the subnet runs out before the broadcast address",
                 3,
                 u"10.0.0.253"_s,
                 kMask24,
                 u"10.0.0.1"_s,
                 {},
                 {u"10.0.0.253"_s, u"10.0.0.254"_s, QString()}},
        PlanCase{"a wider mask carries over into the next octet",
                 2,
                 u"10.0.0.255"_s,
                 u"255.255.254.0"_s,
                 u"10.0.1.254"_s,
                 {},
                 {u"10.0.0.255"_s, u"10.0.1.0"_s}},
        PlanCase{"no devices", 0, u"10.0.0.8"_s, kMask24, u"10.0.0.254"_s, {}, {}},
        PlanCase{"invalid inputs plan nothing", 2, u"10.0.0"_s, kMask24, u"10.0.0.254"_s, {}, {}}),
    [](const testing::TestParamInfo<PlanCase> &info) { return CaseName(info.param.what); });

struct CheckCase {
    const char *what;
    QString start;
    QString netmask;
    QString gateway;
    BatchAddressPlan::Fault fault;
};

class BatchAddressCheckTest : public testing::TestWithParam<CheckCase>
{
};

TEST_P(BatchAddressCheckTest, NamesTheFaultyInput)
{
    const CheckCase &c = GetParam();
    EXPECT_EQ(BatchAddressPlan::Check(c.start, c.netmask, c.gateway), c.fault);
}

using Fault = BatchAddressPlan::Fault;

INSTANTIATE_TEST_SUITE_P(
    Checks, BatchAddressCheckTest,
    testing::Values(
        CheckCase{"valid", u"192.168.1.10"_s, kMask24, u"192.168.1.1"_s, Fault::kNone},
        CheckCase{"start part over 255", u"192.168.1.256"_s, kMask24, u"192.168.1.1"_s,
                  Fault::kStart},
        CheckCase{"start with a sign", u"192.168.1.+1"_s, kMask24, u"192.168.1.1"_s, Fault::kStart},
        CheckCase{"start is the network address", u"192.168.1.0"_s, kMask24, u"192.168.1.1"_s,
                  Fault::kStart},
        CheckCase{"start is the broadcast address", u"192.168.1.255"_s, kMask24, u"192.168.1.1"_s,
                  Fault::kStart},
        CheckCase{"mask with a hole", u"192.168.1.10"_s, u"255.0.255.0"_s, u"192.168.1.1"_s,
                  Fault::kMask},
        CheckCase{"mask of a single address", u"192.168.1.10"_s, u"255.255.255.255"_s,
                  u"192.168.1.1"_s, Fault::kMask},
        CheckCase{"empty gateway", u"192.168.1.10"_s, kMask24, QString(), Fault::kGateway},
        CheckCase{"gateway in another subnet", u"192.168.1.10"_s, kMask24, u"192.168.2.1"_s,
                  Fault::kGatewayOutside}),
    [](const testing::TestParamInfo<CheckCase> &info) { return CaseName(info.param.what); });

} // namespace
