// Closing or reopening the link from inside a callback. Every callback runs
// inside a synchronous call of a library thread that the link's teardown
// waits for: each call must return, and the library must work afterwards,
// with one link at most, which holds the phone, and no thread left behind.
#include "link_fixture_win.h"

namespace {

class CallbackCloseTest : public TLinkTest {
 protected:
  // A fresh link works after the close: it finds the phone that is still
  // plugged in, as a new driver does, or takes a new one.
  void ExpectUsableAgain(bool PhoneStillPlugged) {
    Events.clear();
    ASSERT_EQ(OpenCommunication(0), static_cast<DWORD>(ocOk));
    if (PhoneStillPlugged) {
      ASSERT_NO_FATAL_FAILURE(ExpectTheLinkHasThePhone());
      return;
    }
    EXPECT_EQ(Plug(), "ok 2 taken");
    ASSERT_TRUE(PumpUntil([] { return Count(lcUsbAttached) == 1; }));
    ASSERT_NO_FATAL_FAILURE(ExpectAnswers());
  }
  // The open link holds the first phone: a second one finds no other link to
  // take it, and the first answers.
  void ExpectTheLinkHasThePhone() {
    ASSERT_EQ(GetActiveLink(), static_cast<DWORD>(lkUsb));
    EXPECT_EQ(Plug(), "ok 2 refused") << "the first phone is attached again";
    ASSERT_NO_FATAL_FAILURE(ExpectAnswers());
  }
  // The desktop program sends its clock requests from the attach callback; a
  // callback inside that send's wait closes the link. AfterTheSend runs in the
  // attach callback once the send has returned; the result is the send's.
  LONG CloseInsideASendInTheAttachCallback(const std::function<void()>& AfterTheSend) {
    RegisterAll();
    EXPECT_EQ(OpenCommunication(0), static_cast<DWORD>(ocOk));
    Sim("delay 1000");
    Sim("before 5 0x20 -");
    LONG sent = 1;
    OnNextNotify = [&] {
      OnNextFrame = [] { CloseCommunication(); };
      TProtPacket request = Packet(chConfig, 6);
      sent = SendPacket(&request, 3000);
      AfterTheSend();
    };
    EXPECT_EQ(Plug(), "ok 1 taken");
    EXPECT_TRUE(PumpUntil([] { return Count(lcUsbAttached) == 1 && Count(lcDevice) == 1; }));
    EXPECT_TRUE(PumpUntil([&] { return sent != 1; }));
    return sent;
  }
  void ExpectAnswers() {
    Sim("payload 6 5a");
    TProtPacket request = Packet(chConfig, 6);
    ASSERT_TRUE(TimedSend(request, 1000));
    EXPECT_EQ(request.Data[0], 0x5a);
  }
};

TEST_F(CallbackCloseTest, CloseFromTheDetachCallback) {
  ASSERT_NO_FATAL_FAILURE(OpenWithPhone());
  OnNextNotify = [] { CloseCommunication(); };
  Sim("unplug");
  ASSERT_TRUE(PumpUntil([] { return Count(lcUsbDetached) == 1; }));
  EXPECT_EQ(GetOpenLinks(), 0u);
  ASSERT_NO_FATAL_FAILURE(ExpectUsableAgain(false));
}

TEST_F(CallbackCloseTest, CloseFromAFrameCallback) {
  ASSERT_NO_FATAL_FAILURE(OpenWithPhone());
  OnNextFrame = [] { CloseCommunication(); };
  TProtPacket request = Packet(chConfig, 6);
  ASSERT_TRUE(TimedSend(request, 0)) << "the answer comes later, to the frame callback";
  ASSERT_TRUE(PumpUntil([] { return Count(lcConfig) == 1; }));
  EXPECT_EQ(GetOpenLinks(), 0u);
  ASSERT_NO_FATAL_FAILURE(ExpectUsableAgain(true));
}

TEST_F(CallbackCloseTest, CloseInsideASendThatRunsInTheAttachCallback) {
  EXPECT_EQ(CloseInsideASendInTheAttachCallback([] {}), 0) << "the close ends the waiting send";
  EXPECT_EQ(GetOpenLinks(), 0u);
  ASSERT_NO_FATAL_FAILURE(ExpectUsableAgain(true));
}

// The close inside the send has let the phone go at once: the attach
// callback, whose notice came from the closed link, opens again, and the new
// link takes the phone there and then.
TEST_F(CallbackCloseTest, OpenAfterACloseInsideASendThatRunsInTheAttachCallback) {
  DWORD reopened = 99, activeAfterReopen = 99;
  EXPECT_EQ(CloseInsideASendInTheAttachCallback([&] {
              reopened = OpenCommunication(0);
              activeAfterReopen = GetActiveLink();
            }),
            0);
  EXPECT_EQ(reopened, static_cast<DWORD>(ocOk));
  EXPECT_EQ(activeAfterReopen, static_cast<DWORD>(lkUsb)) << "the closed link kept the phone";
  ASSERT_NO_FATAL_FAILURE(ExpectTheLinkHasThePhone());
  EXPECT_TRUE(ClosedWithoutThreadsLeft());
}

class OpenInsideCloseTest : public CallbackCloseTest, public testing::WithParamInterface<DWORD> {};

// An open closes the link it replaces inline, and a frame of that link still
// on its way is delivered inside that close; its callback opens again and
// finds the serial port and the phone free. One link is left, the outer
// open's, with the phone; the link opened by the callback has gone with its
// threads.
TEST_P(OpenInsideCloseTest, OpenFromACallbackInsideTheCloseOfAnOpen) {
  const DWORD port = GetParam();
  if (port != 0 && !SerialLineMapped()) GTEST_SKIP() << "no serial line in this prefix";
  RegisterAll();
  ASSERT_EQ(OpenCommunication(port), static_cast<DWORD>(ocOk));
  ASSERT_EQ(Plug(), "ok 1 taken");
  ASSERT_TRUE(PumpUntil([] { return Count(lcUsbAttached) == 1; }));
  Sim("send 3 9 0102");
  // Wait without dispatching until the delivery's synchronous call is queued.
  ASSERT_EQ(MsgWaitForMultipleObjects(0, nullptr, FALSE, 3000, QS_SENDMESSAGE), WAIT_OBJECT_0);
  DWORD inner = 99;
  OnNextFrame = [&] { inner = OpenCommunication(port); };
  EXPECT_EQ(OpenCommunication(port), static_cast<DWORD>(ocOk));
  ASSERT_NE(inner, 99u) << "the frame was not delivered inside the open";
  EXPECT_EQ(inner, static_cast<DWORD>(ocOk)) << "the closing link still held the serial port";
  EXPECT_EQ(GetOpenLinks(), port != 0 ? olUsb | olSerial : olUsb);
  ASSERT_NO_FATAL_FAILURE(ExpectTheLinkHasThePhone());
  EXPECT_TRUE(ClosedWithoutThreadsLeft());
}

INSTANTIATE_TEST_SUITE_P(Links, OpenInsideCloseTest, testing::Values(DWORD{0}, SerialLinePort),
                         [](const testing::TestParamInfo<DWORD>& info) {
                           return std::string(info.param != 0 ? "UsbAndSerial" : "Usb");
                         });

TEST_F(CallbackCloseTest, OpenAgainFromTheAttachCallback) {
  RegisterAll();
  ASSERT_EQ(OpenCommunication(0), static_cast<DWORD>(ocOk));
  DWORD reopened = 99;
  OnNextNotify = [&] { reopened = OpenCommunication(0); };
  ASSERT_EQ(Plug(), "ok 1 taken");
  ASSERT_TRUE(PumpUntil([&] { return reopened != 99; }));
  EXPECT_EQ(reopened, static_cast<DWORD>(ocOk));
  EXPECT_EQ(GetOpenLinks(), olUsb);
  CloseCommunication();
  ASSERT_NO_FATAL_FAILURE(ExpectUsableAgain(true));
}

// The link a waiting send uses cannot be replaced: the open is refused and
// changes nothing, and the send goes on over the link that stays open.
TEST_F(CallbackCloseTest, OpenInsideAWaitingSendLeavesTheLinkOpen) {
  ASSERT_NO_FATAL_FAILURE(OpenWithPhone());
  Sim("payload 6 77");
  Sim("before 5 0x20 -");
  DWORD reopened = 99;
  DWORD linksInside = 0;
  OnNextFrame = [&] {
    reopened = OpenCommunication(0);
    linksInside = GetOpenLinks();
  };
  TProtPacket request = Packet(chConfig, 6);
  ASSERT_TRUE(TimedSend(request, 1000));
  EXPECT_EQ(reopened, static_cast<DWORD>(ocBadPort));
  EXPECT_EQ(linksInside, olUsb);
  EXPECT_EQ(request.Data[0], 0x77);
  EXPECT_EQ(GetActiveLink(), static_cast<DWORD>(lkUsb));
}

}  // namespace
