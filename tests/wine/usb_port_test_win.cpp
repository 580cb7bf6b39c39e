// The USB port itself against the stand-in, where the library's exports
// cannot show it: a link closed from a callback leaves its port object alive
// until the callback has returned, and that object must not go on counting
// the phone as attached nor use the device the vendor library freed with the
// driver.
#include "frame_encoder.h"
#include "host_call_win.h"
#include "link_fixture_win.h"
#include "usb_port_win.h"

namespace {

using UsbPortTest = TLinkTest;

TEST_F(UsbPortTest, CloseFromTheAttachCallbackForgetsThePhone) {
  InitHostThread();
  TUSB_PORT port;
  bool closed = false;
  bool attachedAfterClose = true;
  port.FOnAttach = [&] {
    // As the protocol driver's close from a callback does.
    port.Close();
    attachedAfterClose = port.Attached();
    closed = true;
  };
  port.SetActive(true);
  ASSERT_EQ(Plug(), "ok 1 taken");
  ASSERT_TRUE(PumpUntil([&] { return closed; }));
  EXPECT_FALSE(attachedAfterClose);
  EXPECT_FALSE(port.Attached());
  // A write after the close has no device to go to.
  uint8_t frame[MaxFrameSize];
  port.Write(static_cast<int>(EncodeFrame(Packet(chConfig, 6), frame)), frame);
  EXPECT_EQ(Requests(), 0);
}

}  // namespace
