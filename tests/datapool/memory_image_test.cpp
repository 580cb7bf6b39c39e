// The memory-image mechanism's request sequences and chunking, against the
// phone model: what goes out for images of the sizes where chunking turns,
// and where a failure stops a sequence.
#include <algorithm>
#include <numeric>

#include "byte_order.h"
#include "memory_image.h"
#include "phone_commands.h"
#include "phone_model.h"
#include "phone_sender.h"
#include "pool_test_support.h"
#include "qvdp_all.h"
#include "qvdp_phonebook2.h"

namespace {

// Where the image lies in the phone's memory area: requests address the area base the phone
// reports plus this offset, and PhoneImage reads the model's memory there.
constexpr uint32_t Offset = 0x5000;

// Fixture: every request goes to the phone model and lands in Log in sending order, so tests check
// both the traffic and the model's memory afterwards.
class MemoryImageTest : public PlatformTest {
 protected:
  void SetUp() override {
    PlatformTest::SetUp();
    // Requests the model leaves unanswered are logged too, as the failure tests' log counts show.
    Pools.OnSendPacket = PhoneModelSender(Phone, &Log);
  }
  TQV_DATAPOOL& Pool() { return *Pools.Pools(piPhonebook2); }
  static std::vector<uint8_t> Pattern(size_t Size) {
    std::vector<uint8_t> Bytes(Size);
    // Bytes i*7+3 modulo 256: neighbouring bytes differ, so a chunk placed at a wrong address
    // changes the compared image.
    for (size_t i = 0; i < Size; ++i) Bytes[i] = static_cast<uint8_t>(i * 7 + 3);
    return Bytes;
  }
  // The image bytes as they lie in the phone's memory area.
  std::vector<uint8_t> PhoneImage(size_t Size) const {
    return std::vector<uint8_t>(Phone.State.Memory.begin() + Offset, Phone.State.Memory.begin() + Offset + Size);
  }

  TPhoneModel Phone;
  std::vector<TProtPacket> Log;
  TQVDP_ALL Pools;
};

// A size case: the image's total bytes and the chunk lengths expected for it, in order.
struct TChunking {
  uint32_t Total;
  std::vector<uint16_t> Chunks;
};

class ChunkingTest : public MemoryImageTest, public ::testing::WithParamInterface<TChunking> {};

TEST_P(ChunkingTest, WriteSendsBaseChunksAtRisingAddressesThenCommit) {
  const std::vector<uint8_t> Image = Pattern(GetParam().Total);
  ASSERT_TRUE(WriteMemoryImage(Pool(), Offset, Image.data(), GetParam().Total));

  const std::vector<uint16_t>& Chunks = GetParam().Chunks;
  ASSERT_EQ(Log.size(), Chunks.size() + 2);
  EXPECT_EQ(Log.front().Channel, chSystem);
  EXPECT_EQ(Log.front().Code, SysAreaBase);
  // Chunks go to absolute addresses, the model's area base plus Offset, rising by each chunk's
  // length.
  uint32_t Address = Phone.State.AreaBase + Offset;
  for (size_t i = 0; i < Chunks.size(); ++i) {
    const TProtPacket& Write = Log[1 + i];
    EXPECT_EQ(Write.Code, DevWriteMemory);
    EXPECT_EQ(+Write.Len, MemoryRequestHeader + Chunks[i]);
    // Data bytes 0..3 hold the address, byte 4 is zero, bytes 5..6 hold the chunk length, and the
    // image bytes follow the header.
    EXPECT_EQ(GetU32(Write.Data), Address);
    EXPECT_EQ(Write.Data[4], 0);
    EXPECT_EQ(GetU16(Write.Data + 5), Chunks[i]);
    Address += Chunks[i];
  }
  EXPECT_EQ(Log.back().Code, SysCommitArea);
  // The commit names the area base at data bytes 1..4, not the image's address.
  EXPECT_EQ(GetU32(Log.back().Data + 1), Phone.State.AreaBase);
  EXPECT_EQ(PhoneImage(Image.size()), Image);
  EXPECT_EQ(Phone.State.Commits, 1u);
}

// The read fetches the header alone, takes the total from the size function, then reads the whole
// image from its start, header included, in the chunks a write of that size uses.
TEST_P(ChunkingTest, ReadRepeatsTheHeaderInItsFirstChunk) {
  const std::vector<uint8_t> Image = Pattern(GetParam().Total);
  std::copy(Image.begin(), Image.end(), Phone.State.Memory.begin() + Offset);
  // Ten guard bytes of 0xEE sit behind the image.
  std::vector<uint8_t> Dest(GetParam().Total + 10, 0xEE);
  const uint32_t Total = GetParam().Total;
  // Header length 4, header timeout 500, a size function reporting Total for any header, then the
  // destination and its capacity.
  ASSERT_EQ(ReadMemoryImage(Pool(), Offset, 4, 500, [Total](const uint8_t*) { return Total; }, Dest.data(),
                            static_cast<uint32_t>(Dest.size())),
            TImageRead::Read);

  ASSERT_EQ(Log.size(), GetParam().Chunks.size() + 2);
  EXPECT_EQ(GetU16(Log[1].Data + 5), 4) << "the header read";
  for (size_t i = 0; i < GetParam().Chunks.size(); ++i) EXPECT_EQ(GetU16(Log[2 + i].Data + 5), GetParam().Chunks[i]);
  // The first chunk starts at the image's address again, not behind the header.
  EXPECT_EQ(GetU32(Log[2].Data), Phone.State.AreaBase + Offset);
  EXPECT_TRUE(std::equal(Image.begin(), Image.end(), Dest.begin()));
  EXPECT_EQ(Dest[Total], 0xEE) << "nothing beyond the image is written";
}

// Sizes around the 1015-byte chunk: 1016 needs a second chunk of one byte, 3002 is 2 × 1015 + 972,
// and 10804 is 10 × 1015 + 654, a full 200-entry phonebook 2 image (4 + 200 × 54).
INSTANTIATE_TEST_SUITE_P(Sizes, ChunkingTest,
                         ::testing::Values(TChunking{2, {2}}, TChunking{1015, {1015}}, TChunking{1016, {1015, 1}},
                                           TChunking{3002, {1015, 1015, 972}},
                                           TChunking{10804, {1015, 1015, 1015, 1015, 1015, 1015, 1015, 1015, 1015,
                                                             1015, 654}}));

TEST_F(MemoryImageTest, AFailedSecondChunkSendsNoCommit) {
  int Writes = 0;
  Phone.Unanswered = [&Writes](const TProtPacket& Request) {
    return Request.Code == DevWriteMemory && ++Writes == 2;
  };
  const std::vector<uint8_t> Image = Pattern(3000);
  EXPECT_FALSE(WriteMemoryImage(Pool(), Offset, Image.data(), 3000));
  // No third chunk and no commit follow the unanswered one.
  EXPECT_EQ(Log.size(), 3u) << "area base, two chunks";
  EXPECT_EQ(Phone.State.Commits, 0u);
  EXPECT_TRUE(Phone.State.UncommittedWrites);
}

TEST_F(MemoryImageTest, AFailedCommitFailsTheWrite) {
  // Both chunks, of 1015 and 985 bytes, are answered; only the missing commit answer fails the
  // write.
  Phone.Unanswered = [](const TProtPacket& Request) { return Request.Code == SysCommitArea; };
  const std::vector<uint8_t> Image = Pattern(2000);
  EXPECT_FALSE(WriteMemoryImage(Pool(), Offset, Image.data(), 2000));
  EXPECT_EQ(PhoneImage(2000), Image) << "every chunk was written";
}

TEST_F(MemoryImageTest, AnInvalidHeaderEndsTheReadAfterTwoRequests) {
  std::vector<uint8_t> Dest(16);
  // A size of 0 marks the header invalid: the result is Invalid, not Failed, after the base query
  // and the header read.
  EXPECT_EQ(ReadMemoryImage(Pool(), Offset, 4, 500, [](const uint8_t*) { return 0u; }, Dest.data(), 16),
            TImageRead::Invalid);
  EXPECT_EQ(Log.size(), 2u);
}

TEST_F(MemoryImageTest, AnImageLargerThanTheBufferIsNeverReadPastIt) {
  std::vector<uint8_t> Dest(100);
  // A total of 101 bytes for a 100-byte buffer is rejected before any chunk is requested.
  EXPECT_EQ(ReadMemoryImage(Pool(), Offset, 4, 500, [](const uint8_t*) { return 101u; }, Dest.data(), 100),
            TImageRead::Invalid);
  EXPECT_EQ(Log.size(), 2u);
}

TEST_F(MemoryImageTest, HeaderReadUsesItsUsersTimeoutAndChunksTheirOwn) {
  std::vector<int32_t> Timeouts;
  // Records the timeout of each request; this sender keeps no log.
  Pools.OnSendPacket = [this, &Timeouts, Send = PhoneModelSender(Phone)](TQVDP_ALL* Sender, TProtPacket& Packet,
                                                                          int32_t Timeout) {
    Timeouts.push_back(Timeout);
    return Send(Sender, Packet, Timeout);
  };
  std::vector<uint8_t> Dest(1100);
  ASSERT_EQ(ReadMemoryImage(Pool(), Offset, 8, 777, [](const uint8_t*) { return 1100u; }, Dest.data(), 1100),
            TImageRead::Read);
  // 1100 bytes need chunks of 1015 and 85; only the header read uses the caller's 777, while the
  // base query and both chunks use 2000.
  EXPECT_EQ(Timeouts, (std::vector<int32_t>{2000, 777, 2000, 2000}));
}

TEST_F(MemoryImageTest, AFailedChunkFailsTheRead) {
  int Reads = 0;
  // The third memory read is the second chunk, the first being the header.
  Phone.Unanswered = [&Reads](const TProtPacket& Request) { return Request.Code == DevReadMemory && ++Reads == 3; };
  std::vector<uint8_t> Dest(3000);
  EXPECT_EQ(ReadMemoryImage(Pool(), Offset, 4, 500, [](const uint8_t*) { return 3000u; }, Dest.data(), 3000),
            TImageRead::Failed);
  EXPECT_EQ(Log.size(), 4u) << "base, header, first chunk, the failing chunk";
}

}  // namespace

namespace {

// An answer that carries fewer bytes than its request asks for: the area base
// (data bytes 1..4) or the bytes read (from data byte 7 on). Taking the
// missing bytes as they lie would move every write to address 0 plus the
// offset, or read zeros as the phone's data.
struct TShortAnswer {
  const char* Name;
  uint8_t Code;    // the request whose answer is cut
  int Nth;         // which answer of that code, from 1
  uint16_t Len;    // the Len the phone claims
  size_t Taken;    // image bytes that the whole chunks before the cut one supply
};

// The model answers as usual; then one chosen answer's Len is lowered, while the bytes behind it
// stay in the packet.
class ShortAnswerTest : public MemoryImageTest, public ::testing::WithParamInterface<TShortAnswer> {
 protected:
  void SetUp() override {
    MemoryImageTest::SetUp();
    Pools.OnSendPacket = [this, Send = PhoneModelSender(Phone, &Log)](TQVDP_ALL* Sender, TProtPacket& Packet,
                                                                       int32_t Timeout) {
      // Read before sending, since the answer carries the answer code, the request code with
      // AnswerFlag.
      const uint8_t Code = Packet.Code;
      const bool Answered = Send(Sender, Packet, Timeout);
      // Seen counts only answered requests of the chosen code, so Nth picks one answer.
      if (Answered && Code == GetParam().Code && ++Seen == GetParam().Nth) Packet.Len = GetParam().Len;
      return Answered;
    };
  }
  int Seen = 0;
};

// The phone's answer still holds the image's bytes behind the Len it claims,
// so a read that took them would show them in Dest.
TEST_P(ShortAnswerTest, FailsTheReadWithoutTakingTheMissingBytes) {
  const std::vector<uint8_t> Image = Pattern(3000);
  std::copy(Image.begin(), Image.end(), Phone.State.Memory.begin() + Offset);
  std::vector<uint8_t> Dest(3000, 0xA5);
  EXPECT_EQ(ReadMemoryImage(Pool(), Offset, 4, 500, [](const uint8_t*) { return 3000u; }, Dest.data(), 3000),
            TImageRead::Failed);
  std::vector<uint8_t> Expected(3000, 0xA5);
  // Only whole chunks before the cut may land: SecondChunkOneByteShort cuts the third memory read,
  // so the first chunk's 1015 bytes are in and nothing of the second.
  std::copy_n(Image.begin(), GetParam().Taken, Expected.begin());
  EXPECT_EQ(Dest, Expected) << "the whole chunks before the cut, nothing of the cut one";
  ASSERT_FALSE(Log.empty());
  EXPECT_EQ(Log.back().Code, GetParam().Code) << "nothing sent after the cut answer";
}

TEST_P(ShortAnswerTest, LeavesPhonebook2AsItWas) {
  auto& Book = static_cast<TQVDP_PHONEBOOK2&>(Pool());
  Book.AddEntry(MakeEntry("Kept"));
  uint8_t* Image = Phone.State.Memory.data() + Offset;
  // A valid header for 40 entries, so only the cut answer can stop the read.
  PutU16(Image, Phonebook2Signature);
  PutU16(Image + 2, 40);  // 2,164 bytes: chunks of 1,015, 1,015 and 134
  EXPECT_FALSE(Book.ReadFromPhone());
  EXPECT_EQ(Book.Names(), (std::vector<std::string>{"Kept"}));
}

// The area base needs data bytes 1..4, so a Len of 4 is one byte short and a Len of 1 holds none
// of it.
INSTANTIATE_TEST_SUITE_P(
    Answers, ShortAnswerTest,
    ::testing::Values(TShortAnswer{"AreaBaseWithoutAddress", SysAreaBase, 1, 1, 0},
                      TShortAnswer{"AreaBaseOneByteShort", SysAreaBase, 1, 4, 0},
                      TShortAnswer{"HeaderOneByteShort", DevReadMemory, 1, MemoryRequestHeader + 3, 0},
                      TShortAnswer{"ChunkWithoutData", DevReadMemory, 2, MemoryRequestHeader, 0},
                      TShortAnswer{"SecondChunkOneByteShort", DevReadMemory, 3, MemoryRequestHeader + 1015 - 1, 1015}),
    [](const ::testing::TestParamInfo<TShortAnswer>& Info) { return std::string(Info.param.Name); });

// The area base answer is cut to 4 bytes, so no memory write follows.
TEST_F(MemoryImageTest, AShortAreaBaseAnswerSendsNoWrite) {
  Pools.OnSendPacket = [this, Send = PhoneModelSender(Phone, &Log)](TQVDP_ALL* Sender, TProtPacket& Packet,
                                                                     int32_t Timeout) {
    const bool Answered = Send(Sender, Packet, Timeout);
    if (Answered && Packet.Code == (SysAreaBase | AnswerFlag)) Packet.Len = 4;
    return Answered;
  };
  const std::vector<uint8_t> Image = Pattern(100);
  EXPECT_FALSE(WriteMemoryImage(Pool(), Offset, Image.data(), 100));
  EXPECT_EQ(Log.size(), 1u) << "only the area base";
}

}  // namespace
