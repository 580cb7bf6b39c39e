/*
 * Shared fixture for the link tests run under Wine with the simulator. SetUp arms a one-shot
 * watchdog, resets the simulator, clears every callback slot, the recorded events and the hooks,
 * then counts the process's threads; TearDown closes the link, drops queued bodies and their
 * posted messages, resets the simulator and deletes the watchdog. The registered callbacks append
 * a TCallbackEvent to the static Events, noting the thread and whether a send or close was under
 * way, then run the one-shot OnNextFrame or OnNextNotify hook and the OnEachCallback hook.
 * PumpUntil dispatches this thread's messages while a condition is awaited, which also runs bodies
 * queued by RunWhenDispatched.
 */
#include "link_fixture_win.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>

#include <tlhelp32.h>

// Static so the plain __stdcall callbacks, which receive only a slot number, can reach them; SetUp
// resets the events, hooks and host thread for each case.
std::vector<TCallbackEvent> TLinkTest::Events;
bool TLinkTest::InsideSend = false;
bool TLinkTest::InsideClose = false;
std::function<void()> TLinkTest::OnNextFrame;
std::function<void()> TLinkTest::OnNextNotify;
std::function<void(DWORD Slot)> TLinkTest::OnEachCallback;
DWORD TLinkTest::HostThread = 0;

namespace {

// A crash ends the test program with a failure at once, instead of waiting in Wine's debugger.
LONG WINAPI EndOnCrash(EXCEPTION_POINTERS* Exception) {
  // Exit status 3 tells a crash apart from the watchdog's status 4.
  std::fprintf(stderr, "crash: exception 0x%08lx\n", Exception->ExceptionRecord->ExceptionCode);
  std::fflush(stderr);
  ExitProcess(3);
}
// Installed during static initialization, so it covers every test of the program.
const LPTOP_LEVEL_EXCEPTION_FILTER gPreviousFilter = SetUnhandledExceptionFilter(EndOnCrash);

// The bytes a frame callback copies from its data; any slot other than system, config and
// phonebook uses the device size.
unsigned CopySize(DWORD slot) {
  switch (slot) {
    case lcSystem: return SystemCopySize;
    case lcConfig: return ConfigCopySize;
    case lcPhonebook: return PhonebookCopySize;
    default: return DeviceCopySize;
  }
}

// The returned reference is valid only until the next push_back, which may reallocate Events.
TCallbackEvent& Record(DWORD slot) {
  TCallbackEvent event;
  event.Slot = slot;
  event.ThreadId = GetCurrentThreadId();
  event.InsideSend = TLinkTest::InsideSend;
  event.InsideClose = TLinkTest::InsideClose;
  TLinkTest::Events.push_back(event);
  return TLinkTest::Events.back();
}

void RunEachCallbackAction(DWORD slot) {
  // A copy: the action may replace or clear the hook.
  if (auto action = TLinkTest::OnEachCallback) action(slot);
}

// UserData is the slot number given in RegisterAll, so each event is filed under its own slot.
void __stdcall TextCallback(const char* Text, DWORD UserData) {
  Record(UserData).Text = Text;
  RunEachCallbackAction(UserData);
}

void __stdcall FrameCallback(DWORD Code, DWORD Len, const uint8_t* Data, DWORD UserData) {
  TCallbackEvent& event = Record(UserData);
  // Only the low byte of Code and low 16 bits of Len are kept: a Len of 0x10005 records as 5; Copy
  // takes the slot's fixed CopySize bytes, not Len.
  event.Code = Code & 0xFF;
  event.Len = Len & 0xFFFF;
  event.Copy.assign(Data, Data + CopySize(UserData));
  // The hook is moved out and set to null before it runs, so it fires once, and a hook the action
  // installs waits for the next frame.
  if (auto action = std::move(TLinkTest::OnNextFrame)) {
    TLinkTest::OnNextFrame = nullptr;
    action();
  }
  RunEachCallbackAction(UserData);
}

void __stdcall NotifyCallback(DWORD UserData) {
  Record(UserData);
  if (auto action = std::move(TLinkTest::OnNextNotify)) {
    TLinkTest::OnNextNotify = nullptr;
    action();
  }
  RunEachCallbackAction(UserData);
}

// The bodies of RunWhenDispatched and the message-only window whose posted
// message runs them.
constexpr UINT WM_RUNBODY = WM_APP + 7;
std::deque<std::function<void()>> gBodies;
HWND gBodyWindow = nullptr;

// Runs one queued body per WM_RUNBODY, oldest first; the body leaves the queue before it runs, so
// a body that queues another or pumps messages sees a consistent queue.
LRESULT CALLBACK BodyWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message != WM_RUNBODY) return DefWindowProcA(window, message, wParam, lParam);
  if (gBodies.empty()) return 0;  // the teardown has taken the body and its message
  const std::function<void()> body = std::move(gBodies.front());
  gBodies.pop_front();
  body();
  return 0;
}

// Posts IDOK to each window of class "#32770", the dialog class message boxes use; returning TRUE
// keeps the enumeration going over all the thread's windows.
BOOL CALLBACK AnswerBox(HWND window, LPARAM) {
  char name[16] = "";
  GetClassNameA(window, name, sizeof name);
  if (std::string(name) == "#32770") PostMessageA(window, WM_COMMAND, IDOK, 0);
  return TRUE;
}

std::string gRunningCase;  // written before the watchdog is armed, read when it fires

// Runs on a timer-queue thread when a case overruns and ends the whole process, so a hung case
// cannot stall the run.
void CALLBACK CaseOverdue(void*, BOOLEAN) {
  std::fprintf(stderr, "watchdog: %s still running after %lu ms\n", gRunningCase.c_str(),
               static_cast<unsigned long>(CaseTimeLimitMs()));
  std::fflush(stderr);
  ExitProcess(4);
}

}  // namespace

// An unset, non-numeric or zero value, or one of 16 characters or more, gives 20000 ms; "5000"
// gives 5000.
DWORD CaseTimeLimitMs() {
  char text[16];
  const DWORD length = GetEnvironmentVariableA("QV_CASE_TIME_LIMIT_MS", text, sizeof text);
  const unsigned long limit = length > 0 && length < sizeof text ? std::strtoul(text, nullptr, 10) : 0;
  return limit > 0 ? static_cast<DWORD>(limit) : 20000;
}

// Only presence counts: any non-empty value, however long, maps the line.
bool SerialLineMapped() {
  char flag[4];
  return GetEnvironmentVariableA("QV_SIM_SERIAL", flag, sizeof flag) > 0;
}

void TSerialLinkTest::SetUp() {
  TLinkTest::SetUp();
  if (!SerialLineMapped()) GTEST_SKIP() << "no serial line mapped (run_with_simulator.sh --preload)";
  ASSERT_EQ(OpenCommunication(SerialLinePort), static_cast<DWORD>(ocOk));
}

// The old value is kept only when it fits 256 bytes; otherwise the destructor removes the variable
// instead of restoring it.
TScopedEnvironment::TScopedEnvironment(const char* Name, const std::string& Value) : FName(Name) {
  char old[256];
  const DWORD length = GetEnvironmentVariableA(Name, old, sizeof old);
  FHadOld = length > 0 && length < sizeof old;
  if (FHadOld) FOld = old;
  SetEnvironmentVariableA(Name, Value.c_str());
}

TScopedEnvironment::~TScopedEnvironment() { SetEnvironmentVariableA(FName.c_str(), FHadOld ? FOld.c_str() : nullptr); }

void TLinkTest::SetUp() {
  const testing::TestInfo* info = testing::UnitTest::GetInstance()->current_test_info();
  gRunningCase = std::string(info->test_suite_name()) + "." + info->name();
  // Armed before the simulator check, so a hang in any later step of the case is caught.
  CreateTimerQueueTimer(&FWatchdog, nullptr, CaseOverdue, nullptr, CaseTimeLimitMs(), 0, WT_EXECUTEONLYONCE);
  ASSERT_TRUE(FSim.Connected()) << "no simulator: run through run_with_simulator.sh";
  Sim("reset");
  // Every slot starts empty, so a case receives only callbacks it registers itself.
  for (DWORD slot = 1; slot <= LinkCallbackCount; ++slot) SetCallbackFunction(slot, nullptr, 0);
  Events.clear();
  OnNextFrame = nullptr;
  OnNextNotify = nullptr;
  OnEachCallback = nullptr;
  HostThread = GetCurrentThreadId();
  {
    // GoogleTest starts a thread of its own the first time this thread reports
    // a failure or traces: it is started here, ahead of the count.
    SCOPED_TRACE("thread count");
  }
  // The baseline ClosedWithoutThreadsLeft compares against.
  FThreadsAtStart = ThreadCount();
}

void TLinkTest::TearDown() {
  // Cleared before the close so callbacks the close raises run no case action; the one-shot hooks
  // are cleared after it, dropping any left unfired.
  OnEachCallback = nullptr;
  CloseCommunication();
  OnNextFrame = nullptr;
  OnNextNotify = nullptr;
  // Bodies and their posted messages are dropped so none runs in the next case.
  gBodies.clear();
  MSG left;
  while (gBodyWindow && PeekMessageA(&left, gBodyWindow, WM_RUNBODY, WM_RUNBODY, PM_REMOVE)) {
  }
  FSim.Command("reset");
  // Waits for a callback already under way, so it never sees the next case.
  if (FWatchdog) DeleteTimerQueueTimer(nullptr, FWatchdog, INVALID_HANDLE_VALUE);
  FWatchdog = nullptr;
}

void TLinkTest::RegisterAll() {
  SetCallbackFunction(lcText, reinterpret_cast<void*>(TextCallback), lcText);
  for (DWORD slot : {lcSystem, lcConfig, lcPhonebook, lcDevice})
    SetCallbackFunction(slot, reinterpret_cast<void*>(FrameCallback), slot);
  for (DWORD slot : {lcUsbAttached, lcUsbDetached}) SetCallbackFunction(slot, reinterpret_cast<void*>(NotifyCallback), slot);
}

std::string TLinkTest::Plug(const std::string& Arguments) {
  return FSim.Command(Arguments.empty() ? "plug" : "plug " + Arguments);
}

void TLinkTest::OpenWithPhone() {
  RegisterAll();
  ASSERT_EQ(OpenCommunication(0), static_cast<DWORD>(ocOk));
  // The simulator answers "ok 1 taken" when the library takes the phone; the attach callback
  // arrives only once messages are pumped.
  ASSERT_EQ(Plug(), "ok 1 taken");
  ASSERT_TRUE(PumpUntil([] { return Count(lcUsbAttached) == 1; }));
  ASSERT_EQ(GetActiveLink(), static_cast<DWORD>(lkUsb));
}

// Sleeps in MsgWaitForMultipleObjectsEx until input or the rest of the timeout, dispatches every
// queued message, then tests Condition again; the unsigned subtraction stays right across a
// GetTickCount wrap.
bool TLinkTest::PumpUntil(const std::function<bool()>& Condition, DWORD TimeoutMs) {
  const DWORD start = GetTickCount();
  while (!Condition()) {
    const DWORD elapsed = GetTickCount() - start;
    if (elapsed >= TimeoutMs) return false;
    MsgWaitForMultipleObjectsEx(0, nullptr, TimeoutMs - elapsed, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&message);
      DispatchMessageA(&message);
    }
  }
  return true;
}

// The message-only window is created on first use in the calling thread; the body runs later, when
// that thread's pump dispatches the posted message.
void TLinkTest::RunWhenDispatched(std::function<void()> Body) {
  if (!gBodyWindow) {
    WNDCLASSA windowClass{};
    windowClass.lpfnWndProc = BodyWindowProc;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.lpszClassName = "QvLinkTestBody";
    RegisterClassA(&windowClass);
    gBodyWindow = CreateWindowExA(0, windowClass.lpszClassName, "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                  windowClass.hInstance, nullptr);
  }
  gBodies.push_back(std::move(Body));
  PostMessageA(gBodyWindow, WM_RUNBODY, 0, 0);
}

// Counts this process's threads in a system-wide snapshot; 0 when the snapshot fails.
size_t TLinkTest::ThreadCount() {
  const HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0);
  if (snapshot == INVALID_HANDLE_VALUE) return 0;
  size_t count = 0;
  THREADENTRY32 thread{};
  thread.dwSize = sizeof thread;
  for (BOOL more = Thread32First(snapshot, &thread); more; more = Thread32Next(snapshot, &thread))
    count += thread.th32OwnerProcessID == GetCurrentProcessId();
  CloseHandle(snapshot);
  return count;
}

testing::AssertionResult TLinkTest::ClosedWithoutThreadsLeft() {
  CloseCommunication();
  // A thread whose end has been waited for can still be listed for a moment.
  if (PumpUntil([&] { return ThreadCount() <= FThreadsAtStart; }, 1000)) return testing::AssertionSuccess();
  return testing::AssertionFailure() << ThreadCount() << " threads after the close, " << FThreadsAtStart
                                     << " at the start";
}

size_t TLinkTest::Count(DWORD Slot) {
  size_t count = 0;
  for (const auto& event : Events) count += event.Slot == Slot;
  return count;
}

const TCallbackEvent* TLinkTest::Last(DWORD Slot) {
  for (auto it = Events.rbegin(); it != Events.rend(); ++it)
    if (it->Slot == Slot) return &*it;
  return nullptr;
}

// InsideSend brackets SendPacket so callbacks raised during the send record it; the -1 result maps
// to true.
bool TLinkTest::TimedSend(TProtPacket& Packet, LONG Timeout, double* ElapsedMs) {
  const auto start = std::chrono::steady_clock::now();
  InsideSend = true;
  const LONG result = SendPacket(&Packet, Timeout);
  InsideSend = false;
  if (ElapsedMs)
    *ElapsedMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  EXPECT_TRUE(result == 0 || result == -1) << "Booleans cross the interface as -1 and 0";
  return result != 0;
}

// The OK is posted, so the boxes close only when this thread next pumps messages.
void AnswerMessageBoxes() { EnumThreadWindows(GetCurrentThreadId(), AnswerBox, 0); }

TProtPacket Packet(uint8_t Channel, uint8_t Code, const std::vector<uint8_t>& Data) {
  TProtPacket packet{};
  packet.Channel = Channel;
  packet.Code = Code;
  packet.Len = static_cast<uint16_t>(Data.size());
  if (!Data.empty()) std::memcpy(packet.Data, Data.data(), Data.size());
  return packet;
}

// Two lower-case digits per byte, "-" for none: {0x0a, 0xff} gives "0aff".
std::string Hex(const std::vector<uint8_t>& Bytes) {
  static const char digits[] = "0123456789abcdef";
  if (Bytes.empty()) return "-";
  std::string text;
  for (uint8_t b : Bytes) {
    text += digits[b >> 4];
    text += digits[b & 15];
  }
  return text;
}
