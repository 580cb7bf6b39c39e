// Open, close and send from inside the library's own calls, in an order drawn
// from a fixed seed: from every callback, from a nested loop inside a waiting
// send and from the host's own loop, with frames, unplugs and plugs of the
// phone among them, some opens with the serial line too. Whatever the order,
// no call hangs (the case's watchdog), no callback comes between a close and
// the next open, a close leaves no link open, an open finds the serial port
// free, and at the end the process has no thread more than at the start and
// a fresh link works.
#include <cstdio>
#include <random>

#include "link_fixture_win.h"

namespace {

constexpr unsigned Seed = 27;
constexpr int Rounds = 120;
// The channels of the frames the phone sends of itself: text, system, config, phonebook, device.
constexpr int FrameChannels[] = {0, 1, 3, 4, 5};
// Actions nest at most this deep (callbacks and nested loops inside one another).
constexpr int MaxDepth = 2;
constexpr LONG RequestTimeout = 100;
constexpr DWORD NestedStepMs = 15;

// A send to a phone just unplugged fails its write and shows "Transmition
// failed": answered like any box, after a moment.
void CALLBACK AnswerBoxes(HWND, UINT, UINT_PTR, DWORD) { AnswerMessageBoxes(); }

enum TAction { aOpen, aClose, aSendWait, aSendNoWait, aNestedSend, aPhoneFrame, aFrameBeforeAnswer, aNothing, ActionCount };

class ReentryStressTest : public TLinkTest {
 protected:
  void TearDown() override {
    if (FBoxTimer) KillTimer(nullptr, FBoxTimer);
    TLinkTest::TearDown();
  }
  void Act();
  void Open();
  void Close();
  void Send(LONG Timeout);
  void NestedLoop();
  void OnCallback(DWORD Slot);
  void Phone();
  int Pick(int Count) { return std::uniform_int_distribution<int>(0, Count - 1)(FRandom); }

  std::mt19937 FRandom{Seed};
  int FDepth = 0;          // callbacks and nested loops under way
  bool FInCallback = false;
  bool FClosed = false;    // a close has returned and no open since
  int FLateCallbacks = 0;  // callbacks that came while FClosed
  int FLinksAfterClose = 0;
  int FSerialHeld = 0;     // opens whose serial port did not open
  // How often each action ran inside a callback and inside a nested loop.
  int FInCallbacks[ActionCount] = {}, FInLoops[ActionCount] = {};
  int FActedIn[LinkCallbackCount] = {};  // actions by the callback's slot
  bool FInLoop = false;
  UINT_PTR FBoxTimer = 0;
};

void ReentryStressTest::Open() {
  // Now and then with the serial line as well: no closed link may still hold it.
  const DWORD port = SerialLineMapped() && Pick(3) == 0 ? SerialLinePort : 0;
  const DWORD result = OpenCommunication(port);
  FSerialHeld += result == ocSerialFailed;
  // A refused open (a send of the link waits) changes nothing.
  if (result != ocBadPort) FClosed = false;
}

void ReentryStressTest::Close() {
  CloseCommunication();
  FClosed = true;
  FLinksAfterClose += GetOpenLinks() != 0;
}

void ReentryStressTest::Send(LONG Timeout) {
  TProtPacket request = Packet(chConfig, 6);
  SendPacket(&request, Timeout);
}

void ReentryStressTest::NestedLoop() {
  ++FDepth;
  const bool wasInLoop = FInLoop;
  for (int step = 0; step < 3; ++step) {
    PumpUntil([] { return false; }, NestedStepMs);
    FInLoop = true;
    Act();
    FInLoop = wasInLoop;
  }
  --FDepth;
}

void ReentryStressTest::Act() {
  const auto action = static_cast<TAction>(Pick(ActionCount));
  if (FInCallback) ++FInCallbacks[action];
  if (FInLoop) ++FInLoops[action];
  const bool inCallback = FInCallback;
  FInCallback = false;
  switch (action) {
    case aOpen: Open(); break;
    case aClose: Close(); break;
    case aSendWait: Send(RequestTimeout); break;
    case aSendNoWait: Send(0); break;
    case aNestedSend:
      if (FDepth < MaxDepth) RunWhenDispatched([this] { NestedLoop(); });
      Send(RequestTimeout);
      break;
    // Frames that answer no request: their callbacks come inside whatever
    // loop runs next, a send's wait among them.
    case aPhoneFrame: FSim.Command("send 5 0x2" + std::to_string(Pick(10)) + " -"); break;
    case aFrameBeforeAnswer: FSim.Command("before 3 0x31 -"); break;
    default: break;
  }
  FInCallback = inCallback;
}

void ReentryStressTest::OnCallback(DWORD Slot) {
  FLateCallbacks += FClosed;
  if (FDepth >= MaxDepth) return;
  ++FActedIn[Slot - 1];
  ++FDepth;
  const bool wasInCallback = FInCallback;
  FInCallback = true;
  Act();
  FInCallback = wasInCallback;
  --FDepth;
}

// The host's own loop unplugs the phone now and then, and plugs one in while
// a link without a phone is open (a plug with no link open would wait for one).
void ReentryStressTest::Phone() {
  const bool attached = GetActiveLink() == lkUsb;
  if (attached && Pick(6) == 0) FSim.Command("unplug");
  if (!attached && (GetOpenLinks() & olUsb) && Pick(2) == 0) Plug();
}

TEST_F(ReentryStressTest, OpenCloseAndSendFromEveryCallbackAndNestedLoop) {
  ASSERT_NO_FATAL_FAILURE(OpenWithPhone());
  Sim("payload 6 5a");
  OnEachCallback = [this](DWORD slot) { OnCallback(slot); };
  FBoxTimer = SetTimer(nullptr, 0, 50, AnswerBoxes);
  for (int round = 0; round < Rounds; ++round) {
    // A frame of the phone in every round, so that callbacks come often.
    FSim.Command("send " + std::to_string(FrameChannels[Pick(5)]) + " 0x3" + std::to_string(Pick(10)) + " 48");
    Act();
    Phone();
    PumpUntil([] { return false; }, 10);
  }
  OnEachCallback = nullptr;
  KillTimer(nullptr, FBoxTimer);
  FBoxTimer = 0;
  EXPECT_TRUE(ClosedWithoutThreadsLeft());
  std::printf("in callbacks (open close wait nowait nested frame before nothing):");
  for (int count : FInCallbacks) std::printf(" %d", count);
  std::printf("\nin nested loops:");
  for (int count : FInLoops) std::printf(" %d", count);
  std::printf("\nfrom the callbacks of slots 1 to 7:");
  for (int count : FActedIn) std::printf(" %d", count);
  std::printf("\n");
  EXPECT_EQ(FLateCallbacks, 0) << "callbacks of a closed link";
  EXPECT_EQ(FLinksAfterClose, 0) << "closes that left a link open";
  EXPECT_EQ(FSerialHeld, 0) << "opens that found the serial port still held";
  for (TAction action : {aOpen, aClose, aSendWait}) {
    EXPECT_GT(FInCallbacks[action], 0) << "action " << action << " never ran inside a callback";
    EXPECT_GT(FInLoops[action], 0) << "action " << action << " never ran inside a nested loop";
  }
  Events.clear();
  ASSERT_EQ(OpenCommunication(0), static_cast<DWORD>(ocOk));
  if (GetActiveLink() != lkUsb) {
    Sim("reset");
    Sim("payload 6 5a");
    ASSERT_EQ(Plug(), "ok 1 taken");
  }
  ASSERT_EQ(GetActiveLink(), static_cast<DWORD>(lkUsb));
  TProtPacket request = Packet(chConfig, 6);
  ASSERT_TRUE(TimedSend(request, 1000));
  EXPECT_EQ(request.Data[0], 0x5a);
}

}  // namespace
