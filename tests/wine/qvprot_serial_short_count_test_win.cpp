// A serial port whose input count promises a byte that never comes (the pty's
// modem-line library is told to count one byte more than has arrived, so these
// cases run as a test of their own): the port thread's read of the queued
// bytes then waits, and the close must still end it.
#include "link_fixture_win.h"

namespace {

class SerialShortCountTest : public TSerialLinkTest {};

TEST_F(SerialShortCountTest, CloseEndsAReadThatWaitsForAPromisedByte) {
  Sim("serial-send 5 1 aa");
  Sleep(200);  // the port thread reads the frame and waits for the byte more its count promised
  const DWORD start = GetTickCount();
  CloseCommunication();
  EXPECT_LT(GetTickCount() - start, 2000u) << "the close waited for the read";
  EXPECT_EQ(GetOpenLinks(), 0u);
}

}  // namespace
