// The USB stand-in with two drivers open in one process, driven directly
// through its calls as the USB link drives it: each driver takes one phone in
// its attach callback and reads it in a reader started through ThreadStart.
// Closing one driver waits for its own reader and must not wait for the
// other's, which stays in its transfers for as long as its driver is open.
#include <atomic>

#include "frame_encoder.h"
#include "link_fixture_win.h"
#include "link_types.h"
#include "wdu_api.h"

namespace {

// Time enough for a close whose transfers all end at once, far below the case's limit.
constexpr DWORD UninitBoundMs = 5000;
constexpr DWORD ReadPipe = 0x84;
constexpr DWORD WritePipe = 3;
// The second driver matches a product of its own, so each phone has one driver that takes it.
constexpr WORD OtherProductId = 0x0202;

// One open driver of the stand-in that takes the first matching phone and reads it.
class TStandinDriver {
 public:
  explicit TStandinDriver(WORD ProductId) : FMatch{PhoneVendorId, ProductId, 0, 0, 0, 0, 0} {}
  ~TStandinDriver() {
    Uninit();
    if (FReader) CloseHandle(FReader);
    CloseHandle(FReceived);
  }
  TStandinDriver(const TStandinDriver&) = delete;
  TStandinDriver& operator=(const TStandinDriver&) = delete;

  bool Init() { return WDU_Init(&FHandle, &FMatch, 1, &FEvents, WDU_INIT_OPTIONS) == WDU_STATUS_SUCCESS; }
  void Uninit() {
    if (FHandle) WDU_Uninit(FHandle);
    FHandle = nullptr;
  }
  WDU_DRIVER_HANDLE Handle() const { return FHandle; }
  WDU_DEVICE_HANDLE Device() const { return FDevice; }
  bool ReaderEnded() const { return FReader && WaitForSingleObject(FReader, 0) == WAIT_OBJECT_0; }
  // Waits until the reader has received bulk-in bytes.
  bool AwaitBytes(DWORD TimeoutMs) const { return WaitForSingleObject(FReceived, TimeoutMs) == WAIT_OBJECT_0; }
  // The simulator's plug arguments for a phone that this driver matches.
  std::string PlugArguments() const {
    return std::to_string(FMatch.VendorId) + " " + std::to_string(FMatch.ProductId) + " 0";
  }

 private:
  static BOOL __stdcall Attach(WDU_DEVICE_HANDLE Device, WDU_DEVICE*, void* UserData) {
    auto* self = static_cast<TStandinDriver*>(UserData);
    if (self->FDevice) return FALSE;
    self->FDevice = Device;
    ThreadStart(&self->FReader, Read, self);
    return TRUE;
  }
  static DWORD __stdcall Read(void* UserData) {
    auto* self = static_cast<TStandinDriver*>(UserData);
    uint8_t buffer[2048];
    for (;;) {
      DWORD received = 0;
      const DWORD status = WDU_TransferBulk(self->FDevice, ReadPipe, 1, 0, buffer, sizeof buffer, &received,
                                            WDU_TRANSFER_TIMEOUT_MS);
      if (status == WDU_STATUS_TIMEOUT) continue;
      if (status != WDU_STATUS_SUCCESS) return 0;
      if (received > 0) SetEvent(self->FReceived);
    }
  }

  WDU_MATCH_TABLE FMatch;
  WDU_EVENT_TABLE FEvents{Attach, nullptr, nullptr, this};
  WDU_DRIVER_HANDLE FHandle = nullptr;  // test thread
  std::atomic<WDU_DEVICE_HANDLE> FDevice{nullptr};  // set by the attach callback
  HANDLE FReader = nullptr;                         // set by the attach callback, before the plug's reply
  HANDLE FReceived = CreateEventA(nullptr, TRUE, FALSE, nullptr);  // set by the reader
};

DWORD WINAPI UninitThread(void* Driver) {
  static_cast<TStandinDriver*>(Driver)->Uninit();
  return 0;
}

class StandinDriverTest : public TLinkTest {
 protected:
  // Plugs a phone for Driver. The simulator offers it to the first empty bus
  // port, which may be the other driver's: that one refuses it, and the next
  // plug goes to the next port.
  void PlugFor(const TStandinDriver& Driver) {
    for (int attempt = 0; attempt < 3 && !Driver.Device(); ++attempt) {
      const std::string reply = Plug(Driver.PlugArguments());
      ASSERT_TRUE(IsOk(reply)) << reply;
    }
    ASSERT_NE(Driver.Device(), nullptr) << "no plug reached the driver";
  }
};

TEST_F(StandinDriverTest, UninitWaitsForItsOwnReadersOnly) {
  TStandinDriver staying(OtherProductId), closing(PhoneProductId);
  ASSERT_TRUE(staying.Init());
  ASSERT_NO_FATAL_FAILURE(PlugFor(staying));
  ASSERT_TRUE(closing.Init());
  ASSERT_NO_FATAL_FAILURE(PlugFor(closing));

  HANDLE uninit = CreateThread(nullptr, 0, UninitThread, &closing, 0, nullptr);
  ASSERT_NE(uninit, nullptr);
  const bool returned = WaitForSingleObject(uninit, UninitBoundMs) == WAIT_OBJECT_0;
  // A close held by the other driver's reader ends once that driver is closed too.
  if (!returned) staying.Uninit();
  WaitForSingleObject(uninit, INFINITE);
  CloseHandle(uninit);
  ASSERT_TRUE(returned) << "WDU_Uninit waited for the other driver's reader";
  EXPECT_TRUE(closing.ReaderEnded()) << "WDU_Uninit returned before its own reader ended";
  EXPECT_FALSE(staying.ReaderEnded());

  // The driver left open still carries a request and its answer.
  TProtPacket request = Packet(chConfig, 6);
  uint8_t frame[MaxFrameSize];
  const size_t length = EncodeFrame(request, frame);
  DWORD moved = 0;
  ASSERT_EQ(WDU_TransferBulk(staying.Device(), WritePipe, 0, 0, frame, static_cast<DWORD>(length), &moved,
                             WDU_TRANSFER_TIMEOUT_MS),
            WDU_STATUS_SUCCESS);
  EXPECT_EQ(moved, length);
  EXPECT_TRUE(staying.AwaitBytes(3000)) << "no answer reached the open driver's reader";
  EXPECT_EQ(Requests(), 1);
}

}  // namespace
