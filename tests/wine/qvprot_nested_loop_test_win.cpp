// A message handled inside a send's wait that runs a modal loop of its own (a
// message box, a window being dragged, a menu) for longer than the request's
// time-out: the answer that comes meanwhile completes the send, and frames of
// other channels reach their callbacks inside that loop; a close there ends
// the link there and then.
#include <cstdio>
#include <map>

#include "link_fixture_win.h"

namespace {

constexpr DWORD NestedMs = 900;  // three times the request's time-out
constexpr LONG RequestTimeout = 300;

bool gLoopOver;

void CALLBACK EndPlainLoop(HWND, UINT, UINT_PTR id, DWORD) {
  gLoopOver = true;
  KillTimer(nullptr, id);
}

void PlainGetMessageLoop() {
  gLoopOver = false;
  SetTimer(nullptr, 0, NestedMs, EndPlainLoop);
  MSG message;
  while (!gLoopOver && GetMessageA(&message, nullptr, 0, 0) > 0) {
    TranslateMessage(&message);
    DispatchMessageA(&message);
  }
}

void CALLBACK CloseMessageBox(HWND, UINT, UINT_PTR id, DWORD) {
  KillTimer(nullptr, id);
  AnswerMessageBoxes();
}

void MessageBoxLoop() {
  SetTimer(nullptr, 0, NestedMs, CloseMessageBox);
  MessageBoxA(nullptr, "nested", "nested", MB_OK);
}

// Steps that a case schedules inside the nested loop, each run once from a
// thread timer, which any loop of the thread dispatches.
std::map<UINT_PTR, std::function<void()>> gSteps;

void CALLBACK RunStep(HWND, UINT, UINT_PTR id, DWORD) {
  KillTimer(nullptr, id);
  const auto step = gSteps.find(id);
  if (step == gSteps.end()) return;
  const std::function<void()> body = std::move(step->second);
  gSteps.erase(step);
  body();
}

void RunAfter(DWORD Ms, std::function<void()> Step) { gSteps[SetTimer(nullptr, 0, Ms, RunStep)] = std::move(Step); }

struct TNestedCase {
  const char* Name;
  void (*Run)();
};

class NestedLoopTest : public TLinkTest, public testing::WithParamInterface<TNestedCase> {
 protected:
  void SetUp() override {
    TLinkTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(OpenWithPhone());
  }
  void TearDown() override {
    for (const auto& step : gSteps) KillTimer(nullptr, step.first);
    gSteps.clear();
    TLinkTest::TearDown();
  }
  // Sends a request whose wait first dispatches Nested, the nested loop.
  bool SendAroundNestedLoop(std::function<void()> Nested, TProtPacket& Request, double* ElapsedMs) {
    RunWhenDispatched(std::move(Nested));
    return TimedSend(Request, RequestTimeout, ElapsedMs);
  }
};

TEST_P(NestedLoopTest, AnswerInTimeCompletesTheSendAndOtherFramesArriveInsideTheLoop) {
  Sim("payload 6 0a0b0c");
  Sim("delay 100");
  Sim("before 5 0x20 01");
  size_t framesSeenInLoop = 0;
  const auto nested = [&] {
    GetParam().Run();
    framesSeenInLoop = Count(lcDevice);
  };
  TProtPacket request = Packet(chConfig, 6, {1});
  double elapsed = 0;
  ASSERT_TRUE(SendAroundNestedLoop(nested, request, &elapsed));
  EXPECT_GE(elapsed, NestedMs - 20) << "the nested loop ran inside the wait";
  EXPECT_EQ(request.Code, 0x86);
  ASSERT_EQ(request.Len, 3);
  EXPECT_EQ(Hex({request.Data, request.Data + 3}), "0a0b0c");
  EXPECT_EQ(framesSeenInLoop, 1u) << "the other channel's frame reached its callback inside the nested loop";
  ASSERT_EQ(Count(lcDevice), 1u);
  EXPECT_EQ(Last(lcDevice)->Code, 0x20u);
  EXPECT_EQ(Last(lcDevice)->ThreadId, HostThread);
}

// A frame callback inside the nested loop closes the link while the link's
// next frame waits for the host thread. From then on no callback of the closed
// link runs, that frame's included, though the loop goes on for long after;
// its phone is free at once, so a link opened inside the same loop takes it
// and answers there; the waiting send ends false once the loop is over.
TEST_P(NestedLoopTest, CloseInsideTheLoopEndsTheLinkThere) {
  Sim("drop");  // the waiting request gets no answer
  size_t callbacksAtClose = 0, callbacksAfterClose = 0;
  DWORD linksAfterClose = 99, reopened = 99, activeAfterReopen = 99;
  bool nextFrameWaits = false;
  bool answeredInLoop = false;
  const auto nested = [&] {
    RunAfter(50, [&] {
      OnNextFrame = [&] {
        // The link's delivery thread brings frames into this thread by a
        // synchronous call, the one this callback runs in. Replied to, the
        // thread goes on, and its next call comes only once the next frame
        // is queued: wait without dispatching until that call waits here.
        nextFrameWaits =
            ReplyMessage(0) && MsgWaitForMultipleObjects(0, nullptr, FALSE, 3000, QS_SENDMESSAGE) == WAIT_OBJECT_0;
        CloseCommunication();
        linksAfterClose = GetOpenLinks();
        callbacksAtClose = Events.size();
      };
      Sim("send 5 0x20 -");
      Sim("send 5 0x21 -");
    });
    RunAfter(500, [&] {
      callbacksAfterClose = Events.size() - callbacksAtClose;
      reopened = OpenCommunication(0);
      activeAfterReopen = GetActiveLink();
      Sim("payload 6 5a");
      TProtPacket request = Packet(chConfig, 6);
      answeredInLoop = SendPacket(&request, 1000) && request.Data[0] == 0x5a;
    });
    GetParam().Run();
  };
  TProtPacket request = Packet(chConfig, 6);
  EXPECT_FALSE(SendAroundNestedLoop(nested, request, nullptr));
  ASSERT_NE(linksAfterClose, 99u) << "the frame callback did not run inside the loop";
  ASSERT_TRUE(nextFrameWaits) << "the link's next frame was not queued for the host at the close";
  EXPECT_EQ(linksAfterClose, 0u);
  EXPECT_EQ(callbacksAfterClose, 0u) << "the closed link went on calling back";
  EXPECT_EQ(reopened, static_cast<DWORD>(ocOk));
  EXPECT_EQ(activeAfterReopen, static_cast<DWORD>(lkUsb)) << "the closed link kept the phone";
  EXPECT_TRUE(answeredInLoop);
  EXPECT_TRUE(ClosedWithoutThreadsLeft());
}

INSTANTIATE_TEST_SUITE_P(Loops, NestedLoopTest,
                         testing::Values(TNestedCase{"PlainGetMessage", PlainGetMessageLoop},
                                         TNestedCase{"MessageBox", MessageBoxLoop}),
                         [](const testing::TestParamInfo<TNestedCase>& info) { return info.param.Name; });

class LongNestedLoopTest : public NestedLoopTest {};

// Far more frames than the 13 receive slots come during one nested loop; each
// is taken before the next is sent, so every one of them reaches its callback,
// in order, and so does the answer, which came first.
TEST_F(LongNestedLoopTest, ManyFramesAreDeliveredInOrderInsideTheLoop) {
  constexpr int FrameCount = 20;
  Sim("payload 6 42");
  Sim("delay 100");  // the wait has dispatched the nested loop by then
  int delivered = 0;
  const auto nested = [&] {
    const DWORD start = GetTickCount();
    for (int i = 0; i < FrameCount; ++i) {
      char line[32];
      std::snprintf(line, sizeof line, "send 5 %d %02x", 0x40 + i, i);
      ASSERT_TRUE(IsOk(FSim.Command(line)));
      if (!PumpUntil([&] { return Count(lcDevice) == static_cast<size_t>(i + 1); }, 1000)) return;
      delivered = i + 1;
    }
    PumpUntil([&] { return GetTickCount() - start >= NestedMs; }, NestedMs);
  };
  TProtPacket request = Packet(chConfig, 6);
  double elapsed = 0;
  ASSERT_TRUE(SendAroundNestedLoop(nested, request, &elapsed));
  EXPECT_GE(elapsed, NestedMs - 20);
  EXPECT_EQ(request.Data[0], 0x42);
  ASSERT_EQ(delivered, FrameCount);
  std::vector<DWORD> codes;
  for (const auto& event : Events)
    if (event.Slot == lcDevice) codes.push_back(event.Code);
  ASSERT_EQ(codes.size(), static_cast<size_t>(FrameCount));
  for (int i = 0; i < FrameCount; ++i) EXPECT_EQ(codes[i], static_cast<DWORD>(0x40 + i)) << "frame " << i;
}

}  // namespace
