#include "LumoObject.h"
#include "LumoBytes.h"
#include "NexoDeviceAdapter.h"
#include "NotifyRecorder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

// C linkage, because the function is looked up by its plain, unmangled name.
extern "C" int NexoHeaderCheckC(void);

namespace
{

using lumo_test::Note;
using nexo::LumoObject;

constexpr unsigned kMessage = 0x7E8;

// Makes a record that the exports accept, since StampedRecord supplies the size they check. The
// name follows from the MAC, so Device("A") is called "cam-A"; the MAC need not look like a real
// one.
LumoDeviceRecord Device(const std::string &mac, std::uint16_t httpPort = 80)
{
    LumoDeviceRecord record = nexo::StampedRecord();
    nexo::SetField(record.mac, mac.c_str());
    nexo::SetField(record.name, ("cam-" + mac).c_str());
    record.httpPort = httpPort;
    record.rtspPort = 554;
    record.kind = 1;
    record.inUse = 1;
    return record;
}

// Puts the low 16 bits of n into the last two bytes, so every n from 0 to 65535 has its own MAC: 7
// gives 00:11:22:33:00:07 and 512 gives 00:11:22:33:02:00.
std::string Mac(int n)
{
    char text[20];
    std::snprintf(text, sizeof text, "00:11:22:33:%02X:%02X", (n >> 8) & 0xFF, n & 0xFF);
    return text;
}

class LumoObjectTest : public testing::Test
{
protected:
    void SetUp() override
    {
        handle = NexoCreateObject(recorder.Target(), kMessage);
        ASSERT_NE(handle, nullptr);
        // The cast holds only as long as the handle is the address of the LumoObject itself.
        object = reinterpret_cast<LumoObject *>(handle);
    }
    // Also runs after a failed SetUp, when the handle is null; NullHandleIsHarmless covers that
    // call.
    void TearDown() override { NexoReleaseObject(handle); }

    // Each MAC is new, so an empty table gets slots 0 to count - 1 in order, with one notification
    // per device.
    void Fill(int count)
    {
        for (int i = 0; i < count; ++i)
            object->StoreDevice(Device(Mac(i)));
    }

    std::string Built(nexo::LumoRequest request)
    {
        std::uint8_t buffer[nexo::kRequestCapacity];
        const std::size_t length = object->BuildRequestDatagram(request, buffer, sizeof buffer);
        // The length is passed on because each item header contains zero bytes, at which a C
        // string would end.
        return std::string(reinterpret_cast<const char *>(buffer), length);
    }

    lumo_test::NotifyRecorder recorder;
    NexoObject *handle = nullptr;
    LumoObject *object = nullptr;
};

TEST_F(LumoObjectTest, StoreAddsReplacesAndNotifies)
{
    object->StoreDevice(Device("A", 80));
    object->StoreDevice(Device("A", 8080)); // same MAC: replaces the slot
    object->StoreDevice(Device("B"));
    object->StoreDevice(Device("a")); // MAC comparison is case-sensitive

    // The third number is the count after the store: it stays 1 when "A" is replaced, then rises
    // to 2 for "B" and to 3 for "a".
    const std::vector<Note> expected = {
        {kMessage, 1, 1}, {kMessage, 1, 1}, {kMessage, 1, 2}, {kMessage, 1, 3}};
    EXPECT_EQ(recorder.Notes(), expected);
    LumoDeviceRecord out = nexo::StampedRecord();
    // An odd start value shows that NexoGetDeviceFirst sets the index itself and does not read it.
    std::int32_t index = -5;
    ASSERT_EQ(NexoGetDeviceFirst(handle, &index, &out), 1);
    EXPECT_EQ(index, 0);
    EXPECT_EQ(out.httpPort, 8080);
    EXPECT_EQ(NexoGetDeviceCount(handle), 3);
}

TEST_F(LumoObjectTest, ReplyIsDecodedAndStored)
{
    const std::string reply = lumo_test::Reply({{501, "cam1"}, {509, "00:11:22:33:44:55"}});
    object->ParseReply(reinterpret_cast<const std::uint8_t *>(reply.data()), reply.size());
    // 16 bytes are just the header of the first item, cut off before its text. Such a reply must
    // store nothing, so the recorder still holds one note.
    object->ParseReply(reinterpret_cast<const std::uint8_t *>(reply.data()), 16);
    EXPECT_EQ(recorder.Notes(), (std::vector<Note>{{kMessage, 1, 1}}));
    ASSERT_EQ(NexoMoveDeviceFirst(handle), 1);
    EXPECT_STREQ(NexoShowDeviceInfoString(handle, 8), "00:11:22:33:44:55");
}

// The adapter follows the slot's latest record, and is 0 once the slot is free.
TEST_F(LumoObjectTest, AdapterIsTheSocketAddressOfTheSlotsLatestRecord)
{
    constexpr std::uint32_t kFirstAdapter = 0x0A4D0101;  // 10.77.1.1
    constexpr std::uint32_t kSecondAdapter = 0x0A4D0201; // 10.77.2.1
    const std::string reply = lumo_test::Reply({{501, "cam1"}, {509, "00:11:22:33:44:55"}});
    const auto *bytes = reinterpret_cast<const std::uint8_t *>(reply.data());
    object->ParseReply(bytes, reply.size(), kFirstAdapter);
    object->StoreDevice(Device("B"));
    EXPECT_EQ(nexo::DeviceAdapter(handle, 0), kFirstAdapter);
    EXPECT_EQ(nexo::DeviceAdapter(handle, 1), 0u);
    EXPECT_EQ(NexoGetDeviceAdapter(handle, 0), kFirstAdapter);
    object->ParseReply(bytes, reply.size(), kSecondAdapter);
    EXPECT_EQ(nexo::DeviceAdapter(handle, 0), kSecondAdapter);
    EXPECT_EQ(NexoGetDeviceAdapter(handle, 0), kSecondAdapter);
    EXPECT_EQ(NexoGetDeviceAdapter(handle, 1), 0u);
    EXPECT_EQ(NexoGetDeviceAdapter(handle, 512), 0u);
    EXPECT_EQ(nexo::DeviceAdapter(handle, -1), 0u);
    EXPECT_EQ(nexo::DeviceAdapter(handle, 512), 0u);
    object->ServeRequest(nexo::LumoRequestClear);
    EXPECT_EQ(nexo::DeviceAdapter(handle, 0), 0u);
}

TEST_F(LumoObjectTest, FullTableDropsThe513thButKeepsUpdating)
{
    Fill(512);
    object->StoreDevice(Device(Mac(512)));
    EXPECT_EQ(NexoGetDeviceCount(handle), 512);
    // 513 stores but 512 notes: the dropped device is not announced.
    ASSERT_EQ(recorder.Notes().size(), 512u);
    EXPECT_EQ(recorder.Notes().back(), (Note{kMessage, 1, 512}));

    // A known MAC needs no free slot, so a full table still takes the update, and the count stays
    // at 512.
    object->StoreDevice(Device(Mac(7), 9000));
    EXPECT_EQ(recorder.Notes().back(), (Note{kMessage, 1, 512}));

    // A walk over the full table yields every device once, in slot order.
    LumoDeviceRecord out = nexo::StampedRecord();
    std::int32_t index = 0;
    int walked = 0;
    for (int found = NexoGetDeviceFirst(handle, &index, &out); found;
         found = NexoGetDeviceNext(handle, &index, &out)) {
        EXPECT_EQ(index, walked);
        EXPECT_STREQ(out.mac, Mac(walked).c_str());
        ++walked;
    }
    EXPECT_EQ(walked, 512);
    // The last, failing call leaves the index at the last slot found.
    EXPECT_EQ(index, 511);
}

TEST_F(LumoObjectTest, WalkBoundsAndSizeStamp)
{
    Fill(3);
    LumoDeviceRecord out = nexo::StampedRecord();
    // Slots 0 to 2 are filled, and start is the slot to continue from. 0 finds slot 1, while 2 and
    // 511 have no device after them. -1 does not mean "before the first" but is refused, as are
    // 512 and above. The index changes only on success.
    const struct {
        std::int32_t start;
        std::int32_t result;
        std::int32_t after;
    } cases[] = {{-1, 0, -1},   {0, 1, 1},     {2, 0, 2},
                 {511, 0, 511}, {512, 0, 512}, {100000, 0, 100000}};
    for (const auto &c : cases) {
        std::int32_t index = c.start;
        EXPECT_EQ(NexoGetDeviceNext(handle, &index, &out), c.result) << c.start;
        EXPECT_EQ(index, c.after) << c.start;
    }
    // NexoGetDeviceNext cannot work without a position, so a null index fails, whereas
    // NexoGetDeviceFirst needs neither pointer.
    EXPECT_EQ(NexoGetDeviceNext(handle, nullptr, &out), 0);
    EXPECT_EQ(NexoGetDeviceFirst(handle, nullptr, nullptr), 1);

    // A record of another size is left untouched, and the slot still reported.
    LumoDeviceRecord foreign;
    // The fill pattern makes a write to any byte show in the memcmp below.
    std::memset(&foreign, 0x5A, sizeof foreign);
    // One less than the 268 bytes that NexoGetDeviceStandardSize reports. The copy for the
    // comparison is taken after this change.
    foreign.size = 267;
    const LumoDeviceRecord before = foreign;
    std::int32_t index = 0;
    EXPECT_EQ(NexoGetDeviceNext(handle, &index, &foreign), 1);
    EXPECT_EQ(index, 1);
    EXPECT_EQ(std::memcmp(&foreign, &before, sizeof foreign), 0);
}

TEST_F(LumoObjectTest, CursorAndInfoExports)
{
    LumoDeviceRecord first = Device("AA:BB", 8081);
    nexo::SetField(first.typeTag, std::string(32, 'T').c_str()); // fills the field
    nexo::SetField(first.ip, "10.0.0.9");
    first.rtspPort = 8554;
    first.value510 = -9;
    first.kind = 2;
    object->StoreDevice(first);
    object->StoreDevice(Device("CC:DD", 81));

    ASSERT_EQ(NexoMoveDeviceFirst(handle), 1);
    // The numbers 1 to 4 select the HTTP port, the RTSP port, value510 and kind; 5 gives 0.
    EXPECT_EQ(NexoShowDeviceInfoLong(handle, 1), 8081);
    EXPECT_EQ(NexoShowDeviceInfoLong(handle, 2), 8554);
    EXPECT_EQ(NexoShowDeviceInfoLong(handle, 3), -9);
    EXPECT_EQ(NexoShowDeviceInfoLong(handle, 4), 2);
    EXPECT_EQ(NexoShowDeviceInfoLong(handle, 5), 0);
    // All 32 characters must come back and nothing after them, even though the text fills its
    // field.
    EXPECT_EQ(NexoShowDeviceInfoString(handle, 1), std::string(32, 'T'));
    EXPECT_STREQ(NexoShowDeviceInfoString(handle, 3), "10.0.0.9");
    const char *empty = NexoShowDeviceInfoString(handle, 9);
    // With a valid handle the answer is an empty string and not null, so callers can tell it from
    // the null that a null handle gives.
    ASSERT_NE(empty, nullptr);
    EXPECT_STREQ(empty, "");

    ASSERT_EQ(NexoMoveDeviceNext(handle), 1);
    EXPECT_EQ(NexoShowDeviceInfoLong(handle, 1), 81);
    // There is no third device. The failed move must leave the cursor on "CC:DD" instead of
    // running past the end.
    EXPECT_EQ(NexoMoveDeviceNext(handle), 0);
    EXPECT_STREQ(NexoShowDeviceInfoString(handle, 8), "CC:DD"); // cursor unchanged
}

TEST_F(LumoObjectTest, LowestRequestFirstAndCountersReset)
{
    NexoQuery(handle);
    NexoQuery(handle);
    NexoClearDevice(handle);
    const LumoDeviceRecord device = Device("AA");
    NexoDefaultDevice(handle, &device);
    NexoRestoreDevice(handle, &device);
    NexoRebootDevice(handle, &device);
    NexoUpdateDevice(handle, &device, &device);

    std::vector<int> served;
    // Each take removes the request it returns, otherwise the loop would not end. The numbers come
    // back in rising order although the calls above were made in another order.
    for (nexo::LumoRequest r = object->TakePendingRequest(); r != nexo::LumoRequestNone;
         r = object->TakePendingRequest())
        served.push_back(r);
    // Two Queries before a pass give one search.
    EXPECT_EQ(served, (std::vector<int>{1, 2, 3, 4, 5, 6}));
}

TEST_F(LumoObjectTest, ClearEmptiesTableSilentlyAndKeepsSlotBytes)
{
    Fill(2);
    // Served directly, without a NexoClearDevice call first. The two notes from Fill must stay the
    // only ones.
    object->ServeRequest(nexo::LumoRequestClear);
    EXPECT_EQ(recorder.Notes().size(), 2u);
    EXPECT_EQ(NexoGetDeviceCount(handle), 0);
    EXPECT_EQ(NexoGetDeviceFirst(handle, nullptr, nullptr), 0);

    // The next device takes slot 0 again, over the old bytes.
    object->StoreDevice(Device("new"));
    LumoDeviceRecord out = nexo::StampedRecord();
    std::int32_t index = -1;
    ASSERT_EQ(NexoGetDeviceFirst(handle, &index, &out), 1);
    EXPECT_EQ(index, 0);
    EXPECT_STREQ(out.mac, "new");
    // The count starts again at 1, which shows that the cleared devices are no longer included.
    EXPECT_EQ(recorder.Notes().back(), (Note{kMessage, 1, 1}));
}

TEST_F(LumoObjectTest, LaterCommandOverwritesTheCommandSlot)
{
    LumoDeviceRecord a = Device("AA:AA");
    LumoDeviceRecord b = Device("BB:BB");
    nexo::SetField(b.user, "u");
    NexoRebootDevice(handle, &a);
    // Both requests stay pending, but they share one command slot. The second call replaces the
    // device of the first, so even the reboot command is built for BB:BB.
    NexoDefaultDevice(handle, &b);

    ASSERT_EQ(object->TakePendingRequest(), nexo::LumoRequestReboot);
    const std::string bCommand = lumo_test::Item(lumo_test::kPreamble, "01000014") +
                                 lumo_test::Item(lumo_test::kReboot, "dTo=,BB:BB"); // "u:"
    // Compared in full to prove that the datagram consists of the preamble and one command item,
    // with nothing of AA:AA left in it.
    EXPECT_EQ(Built(nexo::LumoRequestReboot), bCommand);
    ASSERT_EQ(object->TakePendingRequest(), nexo::LumoRequestDefault);
    EXPECT_NE(Built(nexo::LumoRequestDefault).find("dTo=,BB:BB\n"), std::string::npos);
}

TEST_F(LumoObjectTest, RecordsWithAWrongSizeAreRefused)
{
    const LumoDeviceRecord good = Device("AA");
    LumoDeviceRecord bad = Device("BB");
    bad.size = 0;
    // An update takes two records, so the wrong size is tried in either position, and null as
    // well.
    NexoUpdateDevice(handle, &good, &bad);
    NexoUpdateDevice(handle, &bad, &good);
    NexoUpdateDevice(handle, &good, nullptr);
    NexoRebootDevice(handle, &bad);
    NexoRestoreDevice(handle, nullptr);
    NexoDefaultDevice(handle, &bad);
    // A single take is enough: had any of the six calls been accepted, its request would be
    // returned here.
    EXPECT_EQ(object->TakePendingRequest(), nexo::LumoRequestNone);
    // The command slot is still the zeroed one: no user, no MAC.
    EXPECT_NE(Built(nexo::LumoRequestReboot).find("Og==,\n"), std::string::npos);
}

TEST(NexoExportsTest, NullHandleIsHarmless)
{
    LumoDeviceRecord record = nexo::StampedRecord();
    std::int32_t index = 3;
    NexoReleaseObject(nullptr);
    NexoStartService(nullptr);
    NexoStopService(nullptr);
    NexoQuery(nullptr);
    NexoClearDevice(nullptr);
    NexoUpdateDevice(nullptr, &record, &record);
    NexoRebootDevice(nullptr, &record);
    NexoRestoreDevice(nullptr, &record);
    NexoDefaultDevice(nullptr, &record);
    EXPECT_EQ(NexoGetDeviceFirst(nullptr, &index, &record), 0);
    EXPECT_EQ(NexoGetDeviceNext(nullptr, &index, &record), 0);
    EXPECT_EQ(index, 3);
    EXPECT_EQ(NexoMoveDeviceFirst(nullptr), 0);
    EXPECT_EQ(NexoMoveDeviceNext(nullptr), 0);
    EXPECT_EQ(NexoShowDeviceInfoLong(nullptr, 1), 0);
    EXPECT_EQ(NexoShowDeviceInfoString(nullptr, 1), nullptr);
    EXPECT_EQ(NexoGetDeviceCount(nullptr), 0);
    EXPECT_EQ(nexo::DeviceAdapter(nullptr, 0), 0u);
    EXPECT_EQ(NexoGetDeviceAdapter(nullptr, 0), 0u);
    EXPECT_EQ(NexoGetDeviceStandardSize(nullptr), 268);
    EXPECT_EQ(NexoVersion(), 65546u);
}

TEST(NexoExportsTest, NoTargetOrNoMessageMeansNoNotification)
{
    lumo_test::NotifyRecorder recorder;
#ifndef _WIN32
    // Outside Windows a target is a pointer to a struct, so it can be non-null and still have
    // nothing set in it. That case must stay as silent as a null target.
    NexoNotifyTarget silent{nullptr, nullptr};
#endif
    const struct {
        NexoWindowHandle target;
        unsigned message;
    } cases[] = {{nullptr, kMessage},
                 {recorder.Target(), 0},
#ifndef _WIN32
                 {&silent, kMessage}
#endif
    };
    for (const auto &c : cases) {
        NexoObject *handle = NexoCreateObject(c.target, c.message);
        reinterpret_cast<LumoObject *>(handle)->StoreDevice(Device("AA"));
        // Only the notification is left out; the device is stored as usual.
        EXPECT_EQ(NexoGetDeviceCount(handle), 1);
        NexoReleaseObject(handle);
    }
    EXPECT_TRUE(recorder.Notes().empty());
}

TEST(NexoExportsTest, PublicHeaderIsPlainC)
{
    // The C side returns 268, the same size that NexoGetDeviceStandardSize reports, so a layout
    // that differed between the two languages in size would show here.
    EXPECT_EQ(NexoHeaderCheckC(), 268);
}

} // namespace
