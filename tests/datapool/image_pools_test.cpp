// The language and ring-tone pools against the phone model: names, the image
// transfer in chunks, the language re-select and the melody player.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <functional>

#include "image_fixtures.h"
#include "memory_image.h"
#include "phone_commands.h"
#include "phone_model.h"
#include "phone_sender.h"
#include "pool_test_support.h"
#include "qvdp_all.h"
#include "qvdp_config.h"
#include "qvdp_language.h"
#include "qvdp_ringtones.h"
#include "stream.h"

namespace {

// Fixture that wires a TQVDP_ALL to an in-process phone model: every request a pool sends is
// answered from Phone's state and appended to Log, so a test sets phone memory or settings, calls
// a pool, then checks the pool and the packets.
class ImagePools : public PlatformTest {
 protected:
  void SetUp() override {
    PlatformTest::SetUp();
    // Every test starts with the plain model sender; tests that swap it through AlterFirstChunk
    // set it back with this same call before the next loop pass.
    All.OnSendPacket = PhoneModelSender(Phone, &Log);
  }
  // Pools returns the base type; these casts hold only while piLanguage, piRingtones and piConfig
  // index those concrete pools.
  TQVDP_LANGUAGE& Language() { return *static_cast<TQVDP_LANGUAGE*>(All.Pools(piLanguage)); }
  TQVDP_RINGTONES& Ringtones() { return *static_cast<TQVDP_RINGTONES*>(All.Pools(piRingtones)); }
  TQVDP_CONFIG& Config() { return *static_cast<TQVDP_CONFIG*>(All.Pools(piConfig)); }
  void PutOnPhone(uint32_t Offset, const std::vector<uint8_t>& Image) {
    // Nothing is bounds-checked here: Offset plus the image size must fit inside the model's
    // Memory.
    std::copy(Image.begin(), Image.end(), Phone.State.Memory.begin() + Offset);
  }
  // A pool's data-file section: change byte, L, then the L image bytes.
  static TMemoryStream Section(uint8_t Changed, const std::vector<uint8_t>& Image) {
    TMemoryStream section;
    // Only head[0] gets Changed; bytes 1 to 4 start at zero and PutU32 fills them. A 10-byte image
    // gives a 15-byte section, rewound so LoadFromStream reads it from its start.
    uint8_t head[5] = {Changed};
    PutU32(head + 1, static_cast<uint32_t>(Image.size()));
    section.WriteBuffer(head, sizeof head);
    section.WriteBuffer(Image.data(), static_cast<int32_t>(Image.size()));
    section.Seek(0, soFromBeginning);
    return section;
  }
  // The phone's answers, but the first image chunk (the second memory read,
  // after the header) goes through Alter before the pool takes its bytes.
  void AlterFirstChunk(std::function<void(uint8_t* Chunk)> Alter) {
    // The counter and inner sender live in the mutable lambda, so each call of AlterFirstChunk
    // counts afresh. Only answered memory reads count, so the second one is the first chunk after
    // the header read, and Alter sees its bytes past MemoryRequestHeader.
    All.OnSendPacket = [Alter, reads = 0, inner = PhoneModelSender(Phone, &Log)](
                           TQVDP_ALL* Sender, TProtPacket& Packet, int32_t Timeout) mutable {
      const bool answered = inner(Sender, Packet, Timeout);
      if (answered && Packet.Code == (DevReadMemory | AnswerFlag) && ++reads == 2)
        Alter(Packet.Data + MemoryRequestHeader);
      return answered;
    };
  }
  size_t Count(uint8_t Channel, uint8_t Code) const {
    // Log keeps every packet since the last Log.clear(), so this counts only the requests of the
    // calls made since then.
    return static_cast<size_t>(std::count_if(Log.begin(), Log.end(), [&](const TProtPacket& p) {
      return p.Channel == Channel && p.Code == Code;
    }));
  }

  TPhoneModel Phone;
  std::vector<TProtPacket> Log;
  TQVDP_ALL All;
};

}  // namespace

TEST_F(ImagePools, EmptyPoolsNameOnlyTheirStandardEntries) {
  EXPECT_EQ(Language().Names(), (std::vector<std::string>{"Standard (Deutsch)"}));
  EXPECT_EQ(Ringtones().Names(), (std::vector<std::string>{"Standard (0)"}));
}

// FChanged is set first so the test shows that a successful read clears it.
TEST_F(ImagePools, ReadFromPhoneParsesNamesAndMelodies) {
  PutOnPhone(LanguageImageOffset, MakeImage({LanguageRecord({"English", "Yes"}), LanguageRecord({"Fran\xE7" "ais"})}));
  PutOnPhone(RingtoneImageOffset, MakeImage({MelodyRecord({Note(4000, 200)}), MelodyRecord({}), MelodyRecord({})}));
  Language().FChanged = Ringtones().FChanged = true;
  ASSERT_TRUE(Language().ReadFromPhone());
  ASSERT_TRUE(Ringtones().ReadFromPhone());
  EXPECT_EQ(Language().Names(), (std::vector<std::string>{"Standard (Deutsch)", "English", "Fran\xE7" "ais"}));
  EXPECT_EQ(Ringtones().Names(),
            (std::vector<std::string>{"Standard (0)", "Melodie 1", "Melodie 2", "Melodie 3"}));
  EXPECT_FALSE(Language().FChanged);
  EXPECT_FALSE(Ringtones().FChanged);
}

TEST_F(ImagePools, ImageOfLength65534FillsTheBufferIn65Chunks) {
  std::vector<uint8_t> image = MakeImage({MelodyRecord({Note(1000, 10)})});
  // The image is Length + 2 bytes: Length 65534 gives 65536. The 8-byte header read comes first,
  // then the chunks cover the whole image, header included: 64 × 1015 = 64960, and 65536 − 64960 =
  // 576.
  image.resize(MaxImageSize, 0x5C);
  PutU16(&image[2], 65534);
  PutOnPhone(RingtoneImageOffset, image);
  ASSERT_TRUE(Ringtones().ReadFromPhone());
  // One header read, then 64 chunks of 1,015 bytes and one of 576.
  ASSERT_EQ(Count(chDevice, DevReadMemory), 1 + 65u);
  std::vector<uint16_t> sizes;
  for (const TProtPacket& p : Log)
    if (p.Channel == chDevice && p.Code == DevReadMemory) sizes.push_back(GetU16(p.Data + 5));
  EXPECT_EQ(sizes.front(), 8);
  EXPECT_EQ(sizes[1], 1015);
  EXPECT_EQ(sizes.back(), 576);
  EXPECT_EQ(Ringtones().FImage, image);
  EXPECT_EQ(Ringtones().FMelodies.size(), 1u);
}

TEST_F(ImagePools, HeaderWithLengthBeyondTheBufferIsRefusedAndThePoolKept) {
  PutOnPhone(LanguageImageOffset, MakeImage({LanguageRecord({"English"})}));
  ASSERT_TRUE(Language().ReadFromPhone());
  const std::vector<uint8_t> kept = Language().FImage;
  // Length 65535 means 65537 bytes, one past the buffer, so the header alone gets the read
  // refused; the two names are the standard entry and English.
  PutU16(&Phone.State.Memory[LanguageImageOffset + 2], 65535);
  EXPECT_FALSE(Language().ReadFromPhone());
  EXPECT_EQ(Language().FImage, kept);
  EXPECT_EQ(Language().Names().size(), 2u);
}

TEST_F(ImagePools, ImageWithoutRecordsLeavesThePoolEmptyAndWritesTwoZeroBytes) {
  PutOnPhone(RingtoneImageOffset, MakeImage({MelodyRecord({Note(1, 1)})}));
  ASSERT_TRUE(Ringtones().ReadFromPhone());
  PutU16(&Phone.State.Memory[RingtoneImageOffset + 4], 0);  // Count 0, Length as it was
  ASSERT_TRUE(Ringtones().ReadFromPhone());
  EXPECT_TRUE(Ringtones().FMelodies.empty());
  Log.clear();
  // With no records, the write is a single memory write of size 2 whose data bytes 7 and 8 are
  // zero, followed by one commit.
  ASSERT_TRUE(Ringtones().WriteToPhone(false));
  ASSERT_EQ(Count(chDevice, DevWriteMemory), 1u);
  const auto write = std::find_if(Log.begin(), Log.end(), [](const TProtPacket& p) { return p.Code == DevWriteMemory; });
  EXPECT_EQ(GetU16(write->Data + 5), 2);
  EXPECT_EQ(write->Data[7], 0);
  EXPECT_EQ(write->Data[8], 0);
  EXPECT_EQ(Count(chSystem, SysCommitArea), 1u);
}

TEST_F(ImagePools, LanguageWriteEndsWithTwoSettingsWritesLanguageZeroFirst) {
  PutOnPhone(LanguageImageOffset, MakeImage({LanguageRecord({"English"}), LanguageRecord({"Dansk"})}));
  ASSERT_TRUE(Language().ReadFromPhone());
  Phone.State.Settings.Language = 2;
  Phone.State.Settings.Ringtone = 9;  // the phone's own record goes back, changed only in Language
  Log.clear();
  // The expected tail is: commit the image, read the phone's settings, write them with language 0,
  // then write them again with language 2. Ringtone 9 in the second write shows the record read
  // from the phone is the one written back.
  ASSERT_TRUE(Language().WriteToPhone(false));
  std::vector<std::pair<uint8_t, uint8_t>> order;
  for (const TProtPacket& p : Log) order.push_back({p.Channel, p.Code});
  ASSERT_GE(order.size(), 4u);
  const std::vector<std::pair<uint8_t, uint8_t>> tail(order.end() - 4, order.end());
  EXPECT_EQ(tail, (std::vector<std::pair<uint8_t, uint8_t>>{
                      {chSystem, SysCommitArea}, {chConfig, CfgReadSettings}, {chConfig, CfgWriteSettings},
                      {chConfig, CfgWriteSettings}}));
  const TProtPacket& first = Log[Log.size() - 2];
  const TProtPacket& second = Log.back();
  EXPECT_EQ(first.Data[offsetof(TPhoneSettings, Language)], 0);
  EXPECT_EQ(second.Data[offsetof(TPhoneSettings, Language)], 2);
  EXPECT_EQ(second.Data[offsetof(TPhoneSettings, Ringtone)], 9);
  EXPECT_EQ(Phone.State.Settings.Language, 2);
  EXPECT_FALSE(Language().FChanged);
}

TEST_F(ImagePools, LanguageReselectTakesTheOwnersUnwrittenLanguage) {
  PutOnPhone(LanguageImageOffset, MakeImage({LanguageRecord({"English"})}));
  ASSERT_TRUE(Language().ReadFromPhone());
  Phone.State.Settings.Language = 0;
  // The config pool holds language 1 unwritten; the re-select writes that value, not the 0 on the
  // phone.
  Config().SetLanguage(1, false);  // changed on the PC, not yet written
  ASSERT_TRUE(Language().WriteToPhone(false));
  EXPECT_EQ(Phone.State.Settings.Language, 1);
}

TEST_F(ImagePools, PlayMelodySoundsNotesAndRestsThroughTheSpeaker) {
  PutOnPhone(RingtoneImageOffset, MakeImage({MelodyRecord({Note(4000, 200), Note(0, 100), Note(3, 1)}), MelodyRecord({})}));
  ASSERT_TRUE(Ringtones().ReadFromPhone());
  Platform.Cursors.clear();
  Ringtones().PlayMelody(1);
  // The expected pairs give frequency 8,000,000 / note value and duration 5 × length: 4000 becomes
  // 2000 for 1000, 0 is a rest of 500, 3 becomes 2666666 for 5.
  EXPECT_EQ(Platform.Sounds, (std::vector<std::pair<uint32_t, uint32_t>>{{2000, 1000}, {0, 500}, {2666666, 5}}));
  EXPECT_EQ(Platform.Cursors, (std::vector<TPoolCursor>{TPoolCursor::HourGlass, TPoolCursor::Default}));

  Platform.Sounds.clear();
  Platform.Cursors.clear();
  Ringtones().PlayMelody(2);  // only a terminator: hourglass, nothing played
  EXPECT_TRUE(Platform.Sounds.empty());
  EXPECT_EQ(Platform.Cursors.size(), 2u);
  Platform.Cursors.clear();
  // Index 0, the standard entry, and 3, beyond the two melodies, show no cursor and play nothing.
  Ringtones().PlayMelody(0);
  Ringtones().PlayMelody(3);
  EXPECT_TRUE(Platform.Cursors.empty());
  EXPECT_TRUE(Platform.Sounds.empty());
}

TEST_F(ImagePools, FailedReadKeepsThePreviousImageAndItsNames) {
  PutOnPhone(LanguageImageOffset, MakeImage({LanguageRecord({"English"})}));
  ASSERT_TRUE(Language().ReadFromPhone());
  const std::vector<uint8_t> previous = Language().FImage;
  // A 3000-byte name makes the new image take several chunks, so a third memory read exists to
  // fail.
  PutOnPhone(LanguageImageOffset, MakeImage({LanguageRecord({std::string(3000, 'x')})}));
  // The header read (request 1) or a chunk after it (request 3) goes unanswered.
  for (int failing : {1, 3}) {
    SCOPED_TRACE(failing);
    int reads = 0;
    // The counter starts again in each pass, so only the failing-th read of this ReadFromPhone
    // goes unanswered.
    Phone.Unanswered = [&](const TProtPacket& p) { return p.Code == DevReadMemory && ++reads == failing; };
    Language().FChanged = true;
    EXPECT_FALSE(Language().ReadFromPhone());
    EXPECT_EQ(Language().FImage, previous) << "no new bytes mixed with old ones";
    EXPECT_EQ(Language().Names(), (std::vector<std::string>{"Standard (Deutsch)", "English"}));
    // A failed read leaves the pool marked as changed.
    EXPECT_TRUE(Language().FChanged);
  }
}

// The phone's image changes (or the phone lies) between the header read and
// the first chunk, which repeats the header: the Length that chunk carries
// must not become the pool's, or the pool would be saved as an image that no
// later start can load, or written back with bytes it never read.
class ChunkLengthDiffers : public ImagePools, public ::testing::WithParamInterface<uint16_t> {};

TEST_P(ChunkLengthDiffers, FailsTheReadAndTheKeptPoolStillSavesAndLoads) {
  for (const TPoolIndex index : {piLanguage, piRingtones}) {
    SCOPED_TRACE(index);
    TQVDP_IMAGEPOOL& pool = *static_cast<TQVDP_IMAGEPOOL*>(All.Pools(index));
    const uint32_t offset = index == piLanguage ? LanguageImageOffset : RingtoneImageOffset;
    PutOnPhone(offset, MakeImage({LanguageRecord({"Svenska"}), MelodyRecord({Note(4000, 2)})}));
    ASSERT_TRUE(pool.ReadFromPhone());
    const std::vector<uint8_t> previous = pool.FImage;
    const std::vector<std::string> names = index == piLanguage ? Language().Names() : Ringtones().Names();

    // 92 record bytes give the Length 98 asserted next; the altered first chunk then claims
    // GetParam() instead.
    const std::vector<uint8_t> image = MakeImage({std::vector<uint8_t>(92, 0x11)});
    ASSERT_EQ(GetU16(&image[2]), 98);
    PutOnPhone(offset, image);
    AlterFirstChunk([](uint8_t* Chunk) { PutU16(Chunk + 2, GetParam()); });
    EXPECT_FALSE(pool.ReadFromPhone());
    EXPECT_EQ(pool.FImage, previous);
    EXPECT_EQ(index == piLanguage ? Language().Names() : Ringtones().Names(), names);

    // The pool kept after the refused read must save, and load in a fresh TQVDP_ALL, to the same
    // bytes.
    TMemoryStream saved;
    ASSERT_TRUE(pool.SaveToStream(saved)) << All.ErrorText();
    saved.Seek(0, soFromBeginning);
    TQVDP_ALL later;
    auto& loaded = *static_cast<TQVDP_IMAGEPOOL*>(later.Pools(index));
    ASSERT_TRUE(loaded.LoadFromStream(saved)) << later.ErrorText();
    EXPECT_EQ(loaded.FImage, previous);
    // The sender is put back so the next pool's first read is answered unaltered.
    All.OnSendPacket = PhoneModelSender(Phone, &Log);
  }
}

// 0xFFFF reaches past the buffer; 0x2000 fits in it but differs from the header's 98.
INSTANTIATE_TEST_SUITE_P(Lengths, ChunkLengthDiffers, ::testing::Values(uint16_t{0xFFFF}, uint16_t{0x2000}));

// A header with records whose Length says fewer bytes than the header holds
// (Length + 2 below 8), with other bytes behind: the image is the phone's
// Length + 2 bytes, read and kept though it lists nothing, and only the
// bytes the first chunk carried can repeat the header. Lengths 6 and 7 are
// the first that reach past the header.
class ShortImage : public ImagePools, public ::testing::WithParamInterface<uint16_t> {
 protected:
  // The pool holding a listed image, then the short image on the phone.
  TQVDP_IMAGEPOOL& Prepare(TPoolIndex Index) {
    TQVDP_IMAGEPOOL& pool = *static_cast<TQVDP_IMAGEPOOL*>(All.Pools(Index));
    Offset = Index == piLanguage ? LanguageImageOffset : RingtoneImageOffset;
    PutOnPhone(Offset, MakeImage({LanguageRecord({"Svenska"}), MelodyRecord({Note(4000, 2)})}));
    EXPECT_TRUE(pool.ReadFromPhone());
    // Thirty-two bytes of 0x77 with the signature, Length GetParam() and a record count of 3, so
    // the phone has bytes beyond the Length + 2 that are read.
    std::vector<uint8_t> image(32, 0x77);
    PutU16(&image[0], ImageSignature);
    PutU16(&image[2], GetParam());
    PutU16(&image[4], 3);
    PutOnPhone(Offset, image);
    return pool;
  }
  std::vector<std::string> Names(TQVDP_IMAGEPOOL& Pool) {
    return &Pool == &Language() ? Language().Names() : Ringtones().Names();
  }
  uint32_t Offset = 0;
};

TEST_P(ShortImage, IsReadAndKeptUnlistedAndSurvivesSaveAndLoad) {
  // For example, Length 5 means the pool must hold the first 7 bytes of the phone's image.
  const uint32_t total = GetParam() + 2u;
  for (const TPoolIndex index : {piLanguage, piRingtones}) {
    SCOPED_TRACE(index);
    TQVDP_IMAGEPOOL& pool = Prepare(index);
    const std::vector<uint8_t> phone(Phone.State.Memory.begin() + Offset, Phone.State.Memory.begin() + Offset + total);
    pool.FChanged = true;
    ASSERT_TRUE(pool.ReadFromPhone());
    EXPECT_EQ(pool.FImage, InBuffer(phone));
    EXPECT_EQ(Names(pool).size(), 1u) << "only the standard entry";
    EXPECT_FALSE(pool.FChanged);

    TMemoryStream saved;
    ASSERT_TRUE(pool.SaveToStream(saved)) << All.ErrorText();
    // The section is the change byte, four length bytes and the image: Length 0 gives 1 + 4 + 2 =
    // 7.
    EXPECT_EQ(saved.Size(), 1 + 4 + static_cast<int64_t>(total));
    saved.Seek(0, soFromBeginning);
    TQVDP_ALL later;
    auto& loaded = *static_cast<TQVDP_IMAGEPOOL*>(later.Pools(index));
    ASSERT_TRUE(loaded.LoadFromStream(saved)) << later.ErrorText();
    EXPECT_EQ(loaded.FImage, pool.FImage);
  }
}

TEST_P(ShortImage, AFirstChunkThatDiffersInItsLastByteFailsAndKeepsThePool) {
  // Only the first min(Length + 2, 8) bytes of the first chunk repeat the header: Length 3 flips
  // byte 4 of the chunk, while Lengths 6 and 7 both flip byte 7.
  const size_t carried = std::min<size_t>(GetParam() + 2u, ImageHeaderSize);
  for (const TPoolIndex index : {piLanguage, piRingtones}) {
    SCOPED_TRACE(index);
    TQVDP_IMAGEPOOL& pool = Prepare(index);
    const std::vector<uint8_t> previous = pool.FImage;
    const std::vector<std::string> names = Names(pool);
    AlterFirstChunk([carried](uint8_t* Chunk) { Chunk[carried - 1] ^= 0x40; });
    EXPECT_FALSE(pool.ReadFromPhone());
    EXPECT_EQ(pool.FImage, previous);
    EXPECT_EQ(Names(pool), names);
    All.OnSendPacket = PhoneModelSender(Phone, &Log);
  }
}

// Range excludes its end, so Lengths 0 to 7 run.
INSTANTIATE_TEST_SUITE_P(Lengths, ShortImage, ::testing::Range(uint16_t{0}, uint16_t{8}));

TEST_F(ImagePools, LoadedImageWithoutSignatureLeavesNothingParsed) {
  PutOnPhone(LanguageImageOffset, MakeImage({LanguageRecord({"English"})}));
  PutOnPhone(RingtoneImageOffset, MakeImage({MelodyRecord({Note(4000, 200)})}));
  ASSERT_TRUE(Language().ReadFromPhone());
  ASSERT_TRUE(Ringtones().ReadFromPhone());
  std::vector<uint8_t> noSignature = MakeImage({MelodyRecord({Note(4000, 200)})});
  // Zeroing the first byte breaks the signature; the load still succeeds but parses no records.
  noSignature[0] = 0;
  TMemoryStream languageSection = Section(1, noSignature);
  TMemoryStream toneSection = Section(1, noSignature);
  ASSERT_TRUE(Language().LoadFromStream(languageSection)) << All.ErrorText();
  ASSERT_TRUE(Ringtones().LoadFromStream(toneSection)) << All.ErrorText();
  EXPECT_TRUE(Language().FLanguages.empty());
  EXPECT_TRUE(Ringtones().FMelodies.empty());
  EXPECT_EQ(Ringtones().Names(), (std::vector<std::string>{"Standard (0)"}));
  // The section's change byte was 1, and the pool stays marked for writing.
  EXPECT_TRUE(Ringtones().FChanged);
  // The image goes back to the phone as loaded, signature and all.
  EXPECT_TRUE(std::equal(noSignature.begin(), noSignature.end(), Ringtones().FImage.begin()));
}

TEST_F(ImagePools, FailedSectionLoadKeepsThePreviousImageAndItsList) {
  const std::vector<uint8_t> before = InBuffer(MakeImage({MelodyRecord({Note(4000, 200)}), MelodyRecord({})}));
  // The image is put into the buffer and parsed directly, so the pool holds two melodies without
  // any phone traffic.
  std::copy(before.begin(), before.end(), Ringtones().FImage.begin());
  Ringtones().ParseImage();
  std::vector<uint8_t> unstorable = MakeImage({MelodyRecord({Note(1, 2)})});
  // Length + 2 then exceeds the bytes the section carries, so the load must fail with the file
  // error and touch neither the image nor the list.
  PutU16(&unstorable[2], static_cast<uint16_t>(unstorable.size()));  // Length + 2 is past the L bytes present
  TMemoryStream section = Section(0, unstorable);
  EXPECT_FALSE(Ringtones().LoadFromStream(section));
  EXPECT_EQ(All.ErrorText(), "Datei %s ist keine g\xFCltige Quorvale-Datenbank");
  EXPECT_EQ(Ringtones().FImage, before);
  EXPECT_EQ(Ringtones().FMelodies.size(), 2u);
}

// A language module that knows the melody text in English.
class EnglishTexts : public TRecordingPlatform {
 public:
  // Every other text falls back to the built-in ones.
  std::string ResourceText(int Id) override { return Id == MelodyTextId ? "Melody" : BuiltInPoolText(Id); }
};

TEST_F(ImagePools, MelodyNamesTakeTheTextOfTheLanguageModule) {
  PutOnPhone(RingtoneImageOffset, MakeImage({MelodyRecord({}), MelodyRecord({})}));
  ASSERT_TRUE(Ringtones().ReadFromPhone());
  EnglishTexts english;
  TPoolPlatform* previous = SetPoolPlatform(&english);
  const std::vector<std::string> names = Ringtones().Names();
  // The fixture's platform is restored right after the names are taken, before any check, so the
  // tests after this one see it unchanged.
  SetPoolPlatform(previous);
  EXPECT_EQ(names, (std::vector<std::string>{"Standard (0)", "Melody 1", "Melody 2"}));
}

// The image is on the phone before the re-select starts, so a failing
// re-select still clears the mark; which request failed decides the
// phone's language.
TEST_F(ImagePools, FailedReselectReturnsFalseWithTheMarkCleared) {
  struct {
    uint8_t Code;
    int Occurrence;  // the n-th request of that code goes unanswered
    uint8_t PhoneLanguage;
  } const cases[] = {{CfgReadSettings, 1, 2}, {CfgWriteSettings, 1, 2}, {CfgWriteSettings, 2, 0}};
  PutOnPhone(LanguageImageOffset, MakeImage({LanguageRecord({"English"}), LanguageRecord({"Dansk"})}));
  ASSERT_TRUE(Language().ReadFromPhone());
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << int{c.Code} << " #" << c.Occurrence);
    Phone.State.Settings.Language = 2;
    int seen = 0;
    Phone.Unanswered = [&](const TProtPacket& p) {
      return p.Channel == chConfig && p.Code == c.Code && ++seen == c.Occurrence;
    };
    Language().FChanged = true;
    // Commits are read before the call so each case shows exactly one commit, made before the
    // failing request.
    const uint32_t commits = Phone.State.Commits;
    EXPECT_FALSE(Language().WriteToPhone(true));
    EXPECT_EQ(Phone.State.Commits, commits + 1) << "the image was committed";
    EXPECT_FALSE(Language().FChanged);
    EXPECT_EQ(Phone.State.Settings.Language, c.PhoneLanguage);
  }
}
