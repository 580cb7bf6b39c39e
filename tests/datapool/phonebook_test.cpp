// The phonebooks: their one order, the entry operations' edges, and both
// phonebooks' transfers against the phone model.
#include <algorithm>
#include <tuple>

#include "byte_order.h"
#include "memory_image.h"
#include "phone_commands.h"
#include "phone_model.h"
#include "phone_sender.h"
#include "phonebook_steps.h"
#include "pool_test_support.h"
#include "qvdp_all.h"
#include "qvdp_phonebook1.h"
#include "qvdp_phonebook2.h"
#include "stream.h"

namespace {

// Fixture: both phonebooks in one pool set, requests answered by the phone model and logged, and
// every change announcement recorded by pool index.
class PhonebookTest : public PlatformTest {
 protected:
  void SetUp() override {
    PlatformTest::SetUp();
    Pools.OnSendPacket = PhoneModelSender(Phone, &Log);
    // Recording each announcement lets tests check both that a change was announced and how often.
    Pools.OnChange = [this](TQVDP_ALL*, TPoolIndex Index) { Changes.push_back(Index); };
  }
  TQVDP_PHONEBOOK1& Book1() { return *static_cast<TQVDP_PHONEBOOK1*>(Pools.Pools(piPhonebook1)); }
  TQVDP_PHONEBOOK2& Book2() { return *static_cast<TQVDP_PHONEBOOK2*>(Pools.Pools(piPhonebook2)); }
  // The request codes in sending order, for comparing whole sequences.
  std::vector<int> Codes() const {
    std::vector<int> Result;
    for (const TProtPacket& Request : Log) Result.push_back(Request.Code);
    return Result;
  }
  // Phonebook 2's image in the phone's memory, as the phone would hold it.
  void SeedPhonebook2(uint16_t Signature, uint16_t Count, const std::vector<TPBEntry>& Entries) {
    uint8_t* Image = Phone.State.Memory.data() + Phonebook2ImageOffset;
    PutU16(Image, Signature);
    PutU16(Image + 2, Count);
    for (size_t i = 0; i < Entries.size(); ++i) std::memcpy(Image + 4 + 54 * i, &Entries[i], 54);
  }
  static std::vector<TPBEntry> Numbered(int Count) {
    std::vector<TPBEntry> Entries;
    // Names "Name 1000" upward all have the same length, so their order is their number's; each
    // entry's number is its index.
    for (int i = 0; i < Count; ++i) Entries.push_back(MakeEntry("Name " + std::to_string(1000 + i), std::to_string(i)));
    return Entries;
  }

  TPhoneModel Phone;
  std::vector<TProtPacket> Log;
  TQVDP_ALL Pools;
  std::vector<int> Changes;
};

struct TSortCase {
  const char* What;
  std::vector<std::string> Added;  // in this order, each with InternalAdd
  std::vector<std::string> Sorted;
};

class SortTest : public PhonebookTest, public ::testing::WithParamInterface<TSortCase> {};

// For {"anna", "Anna"} the second addition sorts [anna, Anna] around the pivot anna: both scans
// stop at once on equal names and swap them, leaving [Anna, anna].
TEST_P(SortTest, EntriesTakeThePlaceTheQuicksortLeavesThem) {
  for (const std::string& Name : GetParam().Added) Book1().InternalAdd(MakeEntry(Name));
  EXPECT_EQ(Book1().Names(), GetParam().Sorted);
}

// Equal upper-cased names end where this quicksort puts them: each addition
// sorts the whole list again and swaps equal entries it meets.
INSTANTIATE_TEST_SUITE_P(
    Cases, SortTest,
    ::testing::Values(TSortCase{"prefix first", {"bobby", "Bob"}, {"Bob", "bobby"}},
                      TSortCase{"case ignored for a to z", {"carl", "Bert", "anton"}, {"anton", "Bert", "carl"}},
                      TSortCase{"umlaut after ASCII", {"\xC4rger", "Zoe", "anna"}, {"anna", "Zoe", "\xC4rger"}},
                      TSortCase{"equal names swap", {"anna", "Anna"}, {"Anna", "anna"}},
                      TSortCase{"three equal names", {"anna", "Anna", "ANNA"}, {"ANNA", "anna", "Anna"}},
                      TSortCase{"blank before letters", {"a", " z"}, {" z", "a"}}),
    [](const auto& Info) {
      // gtest parameter names may hold only letters, digits and underscores, so every other
      // character becomes '_'.
      std::string Name = Info.param.What;
      for (char& C : Name)
        if (!isalnum(static_cast<unsigned char>(C))) C = '_';
      return Name;
    });

TEST(CompareEntriesTest, UpperCasesOnlyAsciiLettersAndComparesUnsigned) {
  // Case folding reaches only a to z, and where one name is a prefix of the other, the shorter
  // comes first.
  EXPECT_EQ(CompareEntries(MakeEntry("anna"), MakeEntry("Anna")), 0);
  EXPECT_EQ(CompareEntries(MakeEntry("Bob"), MakeEntry("bobby")), -1);
  // 0xE4 and 0xC4 stay as they are and compare by value.
  EXPECT_EQ(CompareEntries(MakeEntry("\xE4"), MakeEntry("\xC4")), 1) << "no upper-casing from 128 up";
  EXPECT_EQ(CompareEntries(MakeEntry("\x80"), MakeEntry("z")), 1) << "bytes compare unsigned";
}

// A name filling the 25-byte field has no terminator; its length stops at the field's end, so it
// sorts after its 24-byte prefix.
TEST_F(PhonebookTest, ANameOf25BytesIsWholeInNamesAndInTheOrder) {
  const std::string Long(25, 'M');
  TPBEntry Entry = MakeEntry(Long);
  ASSERT_NE(Entry.Name[24], 0);
  Book1().InternalAdd(Entry);
  Book1().InternalAdd(MakeEntry(std::string(24, 'M')));
  EXPECT_EQ(Book1().Names(), (std::vector<std::string>{std::string(24, 'M'), Long}));
  EXPECT_EQ(CompareEntries(Entry, MakeEntry(std::string(24, 'M'))), 1);
}

// Index 1 with one entry is just past the end: GetEntry then empties only the probe's name and
// keeps its other fields, while SetEntry and DeleteEntry at 1 and -1 change nothing and announce
// nothing.
TEST_F(PhonebookTest, OperationsAtTheEntryCountChangeNothing) {
  Book1().InternalAdd(MakeEntry("Anna"));
  TPBEntry Probe = MakeEntry("Probe", "999", ntCompany, 7);
  Book1().GetEntry(1, Probe);
  EXPECT_EQ(Probe.Name[0], 0);
  EXPECT_EQ(std::string(Probe.Number), "999");
  EXPECT_EQ(Probe.Picture, 7);

  Book1().SetEntry(1, MakeEntry("Bob"));
  Book1().DeleteEntry(1);
  Book1().DeleteEntry(-1);
  EXPECT_EQ(Book1().Names(), std::vector<std::string>{"Anna"});
  EXPECT_FALSE(Book1().FChanged);
  EXPECT_TRUE(Changes.empty());
}

TEST_F(PhonebookTest, SetEntryResortsAndAnnounces) {
  for (const char* Name : {"Anna", "Bert", "Carl"}) Book1().InternalAdd(MakeEntry(Name));
  TPBEntry Entry;
  Book1().GetEntry(0, Entry);
  std::memcpy(Entry.Name, "Zora", 5);
  // Renaming the first entry to Zora re-sorts it to the end, with one announcement for phonebook
  // 1.
  Book1().SetEntry(0, Entry);
  EXPECT_EQ(Book1().Names(), (std::vector<std::string>{"Bert", "Carl", "Zora"}));
  EXPECT_TRUE(Book1().FChanged);
  EXPECT_EQ(Changes, std::vector<int>{piPhonebook1});
}

TEST_F(PhonebookTest, ClearOfAnEmptyBookStillMarksAndAnnounces) {
  // Clear marks and announces even with nothing to remove.
  Book2().Clear();
  EXPECT_TRUE(Book2().FChanged);
  EXPECT_EQ(Changes, std::vector<int>{piPhonebook2});
}

// AddEntry keeps the sort order, so Bert moves from index 0 to 1.
TEST_F(PhonebookTest, AddEntryThatSortsFirstShiftsTheOthers) {
  Book1().AddEntry(MakeEntry("Bert"));
  Book1().AddEntry(MakeEntry("Anna"));
  TPBEntry Entry;
  Book1().GetEntry(1, Entry);
  EXPECT_EQ(EntryName(Entry), "Bert");
}

// A read replaces the entries: "Alt" is gone although the first answer was empty, and the book is
// unmarked.
TEST_F(PhonebookTest, Phonebook1ReadOfAnEmptyPhoneIsOneRequest) {
  Book1().AddEntry(MakeEntry("Alt"));
  ASSERT_TRUE(Book1().ReadFromPhone());
  EXPECT_EQ(Codes(), std::vector<int>{PbFirstEntry});
  EXPECT_TRUE(Book1().FEntries.empty());
  EXPECT_FALSE(Book1().FChanged);
}

// One first-entry request and three next-entry requests, the last of them answered empty, which
// ends the read.
TEST_F(PhonebookTest, Phonebook1ReadAsksFirstThenNextUntilAnEmptyAnswer) {
  Phone.State.Phonebook1 = {MakeEntry("Carl"), MakeEntry("anna"), MakeEntry("Bert")};
  ASSERT_TRUE(Book1().ReadFromPhone());
  EXPECT_EQ(Codes(), (std::vector<int>{0, 1, 1, 1}));
  for (const TProtPacket& Request : Log) {
    EXPECT_EQ(Request.Channel, chPhonebook);
    EXPECT_EQ(+Request.Len, 0);
  }
  EXPECT_EQ(Book1().Names(), (std::vector<std::string>{"anna", "Bert", "Carl"}));
  EXPECT_FALSE(Book1().FChanged);
}

TEST_F(PhonebookTest, Phonebook1ReadFailingLaterKeepsWhatArrivedMarkedChanged) {
  Phone.State.Phonebook1 = {MakeEntry("Carl"), MakeEntry("anna"), MakeEntry("Bert")};
  int Next = 0;
  // The second next-entry request, the one for the third entry, goes unanswered.
  Phone.Unanswered = [&Next](const TProtPacket& Request) { return Request.Code == PbNextEntry && ++Next == 2; };
  EXPECT_FALSE(Book1().ReadFromPhone());
  // The two entries that arrived stay, sorted, and the book is marked changed.
  EXPECT_EQ(Book1().Names(), (std::vector<std::string>{"anna", "Carl"}));
  EXPECT_TRUE(Book1().FChanged);
}

TEST_F(PhonebookTest, Phonebook1AnswerShorterThanAnEntryFillsTheRestWithZeros) {
  Phone.State.Phonebook1 = {MakeEntry("Carl", "0301234", ntCompany, 7)};
  const TSendPacketEvent model = PhoneModelSender(Phone, &Log);
  // The phone sends only the kind and the name; whatever the buffer held behind them must not count.
  Pools.OnSendPacket = [&](TQVDP_ALL* Sender, TProtPacket& Packet, int32_t Timeout) {
    if (!model(Sender, Packet, Timeout)) return false;
    if (Packet.Len > 0) {
      // 26 bytes are the kind and the 25-byte name; 0xEE fills the rest of the buffer so that any
      // leftover byte would show.
      Packet.Len = 26;
      std::fill(Packet.Data + 26, Packet.Data + MaxPacketData, 0xEE);
    }
    return true;
  };
  ASSERT_TRUE(Book1().ReadFromPhone());
  ASSERT_EQ(Book1().FEntries.size(), 1u);
  // An empty number and picture 0: the bytes past Len read as zeros.
  TPBEntry expected = MakeEntry("Carl", "", ntCompany, 0);
  EXPECT_TRUE(SameBytes(Book1().FEntries[0], expected));
}

// An empty book writes only the start request and becomes unmarked.
TEST_F(PhonebookTest, Phonebook1WriteOfAnEmptyBookSendsOnlyTheStart) {
  Book1().Clear();
  ASSERT_TRUE(Book1().WriteToPhone(false));
  EXPECT_EQ(Codes(), std::vector<int>{PbStartWriting});
  EXPECT_FALSE(Book1().FChanged);
}

// The packet carries the name without its blanks; the pool's entry keeps them.
TEST_F(PhonebookTest, Phonebook1WriteTrimsTheNameInThePacketOnly) {
  const TPBEntry Stored = MakeEntry(" Anna ", "0171", ntMobile, 3);
  Book1().AddEntry(Stored);
  ASSERT_TRUE(Book1().WriteToPhone(false));
  ASSERT_EQ(Log.size(), 2u);
  const TProtPacket& Write = Log[1];
  EXPECT_EQ(Write.Code, PbWriteEntry);
  // One full 54-byte entry per write request.
  EXPECT_EQ(+Write.Len, 54);
  TPBEntry Expected = Stored;
  std::memcpy(Expected.Name, "Anna\0", 5);  // byte 5 on: the stored name's own bytes
  TPBEntry Sent;
  std::memcpy(&Sent, Write.Data, 54);
  EXPECT_TRUE(SameBytes(Sent, Expected));
  EXPECT_TRUE(SameBytes(Book1().FEntries[0], Stored));
}

TEST(TrimmedForPhoneTest, BlankNamesGoOutEmptyAndFullNamesKeepTheirNumber) {
  // Spaces, tabs and the byte 1 all count as blank, so the name goes out empty.
  EXPECT_EQ(EntryName(TrimmedForPhone(MakeEntry(" \t\x01 "))), "");
  const TPBEntry Full = MakeEntry(std::string(25, 'X'), "0800");
  const TPBEntry Sent = TrimmedForPhone(Full);
  // A full 25-byte name goes out as 24 bytes, and the number stays intact.
  EXPECT_EQ(EntryName(Sent), std::string(24, 'X'));
  EXPECT_EQ(std::string(Sent.Number), "0800");
}

TEST_F(PhonebookTest, Phonebook1WriteFailureKeepsTheMark) {
  for (const char* Name : {"Anna", "Bert"}) Book1().AddEntry(MakeEntry(Name));
  int Writes = 0;
  // The second entry's write goes unanswered: only Anna reaches the model's phonebook 1, and the
  // book stays marked.
  Phone.Unanswered = [&Writes](const TProtPacket& Request) { return Request.Code == PbWriteEntry && ++Writes == 2; };
  EXPECT_FALSE(Book1().WriteToPhone(false));
  EXPECT_TRUE(Book1().FChanged);
  EXPECT_EQ(Phone.State.Phonebook1.size(), 1u);
}

struct TInvalidHeader {
  // A phonebook 2 header that the read must reject.
  uint16_t Signature;
  uint16_t Count;
};

class Phonebook2HeaderTest : public PhonebookTest, public ::testing::WithParamInterface<TInvalidHeader> {};

// A rejected header ends the read after the base query and the header read, with success and an
// empty, unmarked book, although three entries lie behind it.
TEST_P(Phonebook2HeaderTest, AnInvalidHeaderReadsAsAnEmptyBookAfterTwoRequests) {
  SeedPhonebook2(GetParam().Signature, GetParam().Count, Numbered(3));
  Book2().AddEntry(MakeEntry("Alt"));
  ASSERT_TRUE(Book2().ReadFromPhone());
  ASSERT_EQ(Log.size(), 2u);
  EXPECT_EQ(Log[0].Code, SysAreaBase);
  EXPECT_EQ(Log[1].Code, DevReadMemory);
  EXPECT_EQ(GetU16(Log[1].Data + 5), 4);
  EXPECT_TRUE(Book2().FEntries.empty());
  EXPECT_FALSE(Book2().FChanged);
}

// A wrong signature, a count of 0, and 201, one over the 200 entries an image holds.
INSTANTIATE_TEST_SUITE_P(Headers, Phonebook2HeaderTest,
                         ::testing::Values(TInvalidHeader{0x5A3C, 3}, TInvalidHeader{Phonebook2Signature, 0},
                                           TInvalidHeader{Phonebook2Signature, 201}));

TEST_F(PhonebookTest, Phonebook2ReadsTheWholeImageSorted) {
  // Three entries make 4 + 3 × 54 = 166 bytes, one chunk.
  SeedPhonebook2(Phonebook2Signature, 3, {MakeEntry("Carl"), MakeEntry("Anna"), MakeEntry("Bert")});
  ASSERT_TRUE(Book2().ReadFromPhone());
  EXPECT_EQ(Log.size(), 3u) << "base, header, one chunk";
  EXPECT_EQ(Book2().Names(), (std::vector<std::string>{"Anna", "Bert", "Carl"}));
  EXPECT_FALSE(Book2().FChanged);
}

// 30 entries are 1624 bytes, in chunks of 1015 and 609; the third memory read, the second chunk,
// fails, and nothing of the image replaces "Alt".
TEST_F(PhonebookTest, Phonebook2ReadWithAFailedChunkKeepsThePreviousEntries) {
  SeedPhonebook2(Phonebook2Signature, 30, Numbered(30));
  Book2().AddEntry(MakeEntry("Alt"));
  int Reads = 0;
  Phone.Unanswered = [&Reads](const TProtPacket& Request) { return Request.Code == DevReadMemory && ++Reads == 3; };
  EXPECT_FALSE(Book2().ReadFromPhone());
  EXPECT_EQ(Book2().Names(), std::vector<std::string>{"Alt"});
  EXPECT_TRUE(Book2().FChanged);
}

TEST_F(PhonebookTest, Phonebook2WriteOfAnEmptyBookIsAFourByteImage) {
  Book2().Clear();
  ASSERT_TRUE(Book2().WriteToPhone(false));
  EXPECT_EQ(Codes(), (std::vector<int>{SysAreaBase, DevWriteMemory, SysCommitArea}));
  // The 7-byte request header plus the 4-byte image: the signature at data byte 7, the count 0 at
  // byte 9.
  EXPECT_EQ(+Log[1].Len, 7 + 4);
  EXPECT_EQ(GetU16(Log[1].Data + 7), Phonebook2Signature);
  EXPECT_EQ(GetU16(Log[1].Data + 9), 0);
  EXPECT_FALSE(Book2().FChanged);
}

// 4 + 200 × 54 = 10804 bytes go as ten chunks of 1015 and one of 654, between the base query and
// the commit; reading back yields the same sorted names.
TEST_F(PhonebookTest, Phonebook2WriteOf200EntriesGoesInElevenChunks) {
  for (const TPBEntry& Entry : Numbered(200)) Book2().AddEntry(Entry);
  ASSERT_TRUE(Book2().WriteToPhone(false));
  ASSERT_EQ(Log.size(), 13u);
  for (int i = 1; i <= 10; ++i) EXPECT_EQ(GetU16(Log[i].Data + 5), MaxMemoryChunk);
  EXPECT_EQ(GetU16(Log[11].Data + 5), 654);

  const std::vector<std::string> Written = Book2().Names();
  Log.clear();
  Book2().Clear();
  ASSERT_TRUE(Book2().ReadFromPhone());
  EXPECT_EQ(Book2().Names(), Written);
  EXPECT_EQ(Log.size(), 13u) << "base, header, eleven chunks";
}

TEST_F(PhonebookTest, Phonebook2WriteOfMoreThan200EntriesWritesTheFirst200) {
  for (const TPBEntry& Entry : Numbered(205)) Book2().AddEntry(Entry);
  ASSERT_TRUE(Book2().WriteToPhone(false));
  // The image's count at byte 2 stops at 200.
  EXPECT_EQ(GetU16(Phone.State.Memory.data() + Phonebook2ImageOffset + 2), 200);
  EXPECT_EQ(Book2().FEntries.size(), 205u) << "the pool keeps every entry";
}

// WriteToPhone(true) writes only a marked book; after InternalAdd neither book sends a request,
// and both return true.
TEST_F(PhonebookTest, WritesOfChangesOnlySendNothingForAnUnchangedBook) {
  for (TQVDP_PHONEBOOK* Book : {static_cast<TQVDP_PHONEBOOK*>(&Book1()), static_cast<TQVDP_PHONEBOOK*>(&Book2())}) {
    Book->InternalAdd(MakeEntry("Anna"));
    EXPECT_TRUE(Book->WriteToPhone(true));
  }
  EXPECT_TRUE(Log.empty());
}

TEST_F(PhonebookTest, Phonebook2FailedWriteKeepsTheMark) {
  Book2().AddEntry(MakeEntry("Anna"));
  // A commit without answer fails the write, and the book stays marked.
  Phone.Unanswered = [](const TProtPacket& Request) { return Request.Code == SysCommitArea; };
  EXPECT_FALSE(Book2().WriteToPhone(false));
  EXPECT_TRUE(Book2().FChanged);
}

}  // namespace

namespace {

// A phone that never ends phonebook 1: every next-entry request gets an entry.
TEST_F(PhonebookTest, Phonebook1ReadOfAPhoneThatNeverEndsStopsAndFails) {
  size_t Requests = 0;
  // Every request is answered here with a fresh entry, so no empty answer ever ends the read.
  Pools.OnSendPacket = [&Requests](TQVDP_ALL*, TProtPacket& Packet, int32_t) {
    ++Requests;
    const TPBEntry Entry = MakeEntry("Endlos", std::to_string(Requests));
    Packet.Code |= AnswerFlag;
    Packet.Len = sizeof(Entry);
    std::memcpy(Packet.Data, &Entry, sizeof(Entry));
    return Requests < 3000;  // ends the test, not the read, if the read never stops
  };
  EXPECT_FALSE(Book1().ReadFromPhone());
  EXPECT_GT(Requests, 50u) << "more than the phone holds is still read";
  // The read stops on its own after at most MaxPhonebook1ReadEntries entries plus one request, and
  // fails with what arrived marked changed.
  EXPECT_LE(Requests, static_cast<size_t>(MaxPhonebook1ReadEntries) + 1);
  EXPECT_LE(Book1().FEntries.size(), static_cast<size_t>(MaxPhonebook1ReadEntries));
  EXPECT_TRUE(Book1().FChanged);
}

// A data-file section: change byte, entry count, the entries.
TMemoryStream PhonebookSection(const std::vector<TPBEntry>& Entries) {
  // Head byte 0 is the change byte, 0 here; bytes 1..4 hold the entry count.
  TMemoryStream Section;
  uint8_t Head[5] = {0};
  PutU32(Head + 1, static_cast<uint32_t>(Entries.size()));
  Section.WriteBuffer(Head, sizeof(Head));
  for (const TPBEntry& Entry : Entries) Section.WriteBuffer(&Entry, sizeof(Entry));
  // Rewound so the load reads from the section's first byte.
  Section.Seek(0, soFromBeginning);
  return Section;
}

std::vector<std::string> Numbers(const std::vector<TPBEntry>& Entries) {
  std::vector<std::string> Result;
  // Name and number together, so equal names are told apart by their number.
  for (const TPBEntry& Entry : Entries) Result.push_back(std::string(Entry.Name) + "/" + Entry.Number);
  return Result;
}

// A strict order: of two equal names, neither is before the other.
bool Before(const TPBEntry& A, const TPBEntry& B) { return CompareEntries(A, B) < 0; }

bool InOrder(const std::vector<TPBEntry>& Entries) { return std::is_sorted(Entries.begin(), Entries.end(), Before); }

// A sorted list in which equal names keep the order they came in.
std::vector<TPBEntry> SortedStably(std::vector<TPBEntry> Entries) {
  std::stable_sort(Entries.begin(), Entries.end(), Before);
  return Entries;
}

// Lists drawn from few names, so that runs of equal names of every length
// occur, in the order the program saves (sorted) and in any order: each loads
// as adding its entries one by one and sorting after each leaves it.
TEST_F(PhonebookTest, LoadLeavesTheOrderOfAddingEachEntryOnItsOwn) {
  // Eight names, three of them spellings of anna and two of bob that compare equal.
  const char* const Names[] = {"anna", "Anna", "ANNA", "Bob", "bob", "Carl", "\xC4rger", "Zoe"};
  uint32_t Seed = 12345;
  // A linear congruential generator with a fixed seed, so every run draws the same lists.
  const auto Next = [&Seed](uint32_t Below) {
    Seed = Seed * 1103515245u + 12345u;
    return (Seed >> 16) % Below;
  };
  for (int List = 0; List < 600; ++List) {
    // The first 300 lists hold up to 39 entries, the rest up to 299.
    const uint32_t Count = Next(List < 300 ? 40 : 300);
    const uint32_t Kinds = 1 + Next(8);  // how many different names the list draws from
    std::vector<TPBEntry> Entries;
    for (uint32_t i = 0; i < Count; ++i) Entries.push_back(MakeEntry(Names[Next(Kinds)], std::to_string(i)));
    // Even lists come in the order a save leaves, odd lists in the order drawn.
    if (List % 2 == 0) Entries = phonebook_steps::Added(Entries);  // as a saved file holds them
    SCOPED_TRACE("list " + std::to_string(List) + ", " + std::to_string(Count) + " entries");
    TMemoryStream Section = PhonebookSection(Entries);
    ASSERT_TRUE(Book1().LoadFromStream(Section)) << Pools.ErrorText();
    // The replay sorts after each addition and once more at the end; the load must leave exactly
    // that order, numbers included.
    ASSERT_EQ(Numbers(Book1().FEntries), Numbers(phonebook_steps::Loaded(Entries)));
  }
}

// How a list out of order can come: another tool's, a hand-edited or a
// mended file. The names are two zoes and an anna over and over, each in one
// of three spellings that compare equal.
enum class TDisorder { Interleaved, ZoeFirst, Shuffled, FirstSavedLast };
// Indexed by TDisorder's value for the test names, so it must follow the enum's order.
const char* const DisorderNames[] = {"Interleaved", "ZoeFirst", "Shuffled", "FirstSavedLast"};

using TDisorderCase = std::tuple<TDisorder, int>;  // and the entry count

std::vector<TPBEntry> Disordered(TDisorder Disorder, int Count) {
  const char* const Names[2][3] = {{"anna", "Anna", "ANNA"}, {"zoe", "Zoe", "ZOE"}};
  std::vector<TPBEntry> Entries;
  for (int i = 0; i < Count; ++i) {
    // With ZoeFirst the first half, rounded up, are zoes; otherwise each three entries are two
    // zoes and then an anna.
    const bool Zoe = Disorder == TDisorder::ZoeFirst ? i < (Count + 1) / 2 : i % 3 < 2;
    // The spelling index (i/3 + i) % 3 shifts by one every three entries: i = 0..5 gives zoe, Zoe,
    // ANNA, Zoe, ZOE, anna.
    Entries.push_back(MakeEntry(Names[Zoe][(i / 3 + i) % 3], std::to_string(i)));
  }
  if (Disorder == TDisorder::Shuffled) {
    uint32_t Seed = 1;
    // A Fisher–Yates shuffle with its own fixed seed.
    for (size_t i = Entries.size() - 1; i > 0; --i) {
      Seed = Seed * 1103515245u + 12345u;
      std::swap(Entries[i], Entries[(Seed >> 16) % (i + 1)]);
    }
  } else if (Disorder == TDisorder::FirstSavedLast) {
    Entries = phonebook_steps::Loaded(Entries);
    // The first entry of the loaded order, an anna, moves to the end, behind the zoes.
    std::rotate(Entries.begin(), Entries.begin() + 1, Entries.end());
  }
  return Entries;
}

class DisorderTest : public PhonebookTest, public ::testing::WithParamInterface<TDisorderCase> {};

// Out of order, with equal names: every addition's sort counts, for lists as
// short as three entries and as long as a thousand.
TEST_P(DisorderTest, LoadLeavesTheOrderOfAddingEachEntryOnItsOwn) {
  const std::vector<TPBEntry> Entries = Disordered(std::get<0>(GetParam()), std::get<1>(GetParam()));
  // Guards that each case is really out of order.
  ASSERT_FALSE(InOrder(Entries));
  TMemoryStream Section = PhonebookSection(Entries);
  ASSERT_TRUE(Book1().LoadFromStream(Section)) << Pools.ErrorText();
  EXPECT_EQ(Numbers(Book1().FEntries), Numbers(phonebook_steps::Loaded(Entries)));
}

INSTANTIATE_TEST_SUITE_P(Lists, DisorderTest,
                         ::testing::Combine(::testing::Values(TDisorder::Interleaved, TDisorder::ZoeFirst,
                                                              TDisorder::Shuffled, TDisorder::FirstSavedLast),
                                            ::testing::Values(3, 5, 12, 50, 200, 300, 1000)),
                         [](const auto& Info) {
                           return std::string(DisorderNames[static_cast<int>(std::get<0>(Info.param))]) + "_" +
                                  std::to_string(std::get<1>(Info.param));
                         });

// A list in order, as the program saves it, keeps its shortcut: with a run of
// equal names as long as any that is replayed, alone, beside another run, and
// with many sorts after it, it loads as every step would leave it.
TEST_F(PhonebookTest, LoadOfAListInOrderLeavesTheOrderOfAddingEachEntryOnItsOwn) {
  // The lengths of three runs: spellings of anna, spellings of zoe, and distinct names from b1000
  // upward.
  struct TRuns {
    int Annas, Zoes, Others;
  };
  for (const TRuns Runs : {TRuns{1000, 0, 0}, TRuns{500, 500, 0}, TRuns{1000, 0, 1000}}) {
    const char* const Names[] = {"anna", "Anna", "ANNA", "zoe", "Zoe", "ZOE"};
    std::vector<TPBEntry> Entries;
    for (int i = 0; i < Runs.Annas; ++i) Entries.push_back(MakeEntry(Names[i % 3], std::to_string(i)));
    for (int i = 0; i < Runs.Zoes; ++i) Entries.push_back(MakeEntry(Names[3 + i % 3], std::to_string(i)));
    for (int i = 0; i < Runs.Others; ++i) Entries.push_back(MakeEntry("b" + std::to_string(1000 + i)));
    // Loaded puts the list in the order the program saves.
    Entries = phonebook_steps::Loaded(Entries);
    SCOPED_TRACE(std::to_string(Runs.Annas) + " annas, " + std::to_string(Runs.Zoes) + " zoes, " +
                 std::to_string(Runs.Others) + " others");
    TMemoryStream Section = PhonebookSection(Entries);
    ASSERT_TRUE(Book1().LoadFromStream(Section)) << Pools.ErrorText();
    EXPECT_EQ(Numbers(Book1().FEntries), Numbers(phonebook_steps::Loaded(Entries)));
  }
}

// Past a thousand entries a list is not replayed sort by sort (that grows
// with the square of its length) where a shortcut cannot stand in: a run of
// equal names that long, or a list that long out of order, is sorted once,
// and equal names keep the file's order.
TEST_F(PhonebookTest, LoadSortsAnOverlongRunOrAnOverlongListOutOfOrderOnce) {
  std::vector<TPBEntry> Run{MakeEntry("Adam", "first")};
  for (int i = 0; i < 1500; ++i) Run.push_back(MakeEntry(i % 2 ? "anna" : "Anna", std::to_string(i)));
  Run.push_back(MakeEntry("Zoe", "last"));
  // 1500 alternating spellings of anna between Adam and Zoe, and 1001 interleaved entries out of
  // order.
  for (const std::vector<TPBEntry>& Entries : {Run, Disordered(TDisorder::Interleaved, 1001)}) {
    SCOPED_TRACE(std::to_string(Entries.size()) + " entries");
    TMemoryStream Section = PhonebookSection(Entries);
    ASSERT_TRUE(Book1().LoadFromStream(Section)) << Pools.ErrorText();
    // SortedStably keeps equal names in the file's order.
    EXPECT_EQ(Numbers(Book1().FEntries), Numbers(SortedStably(Entries)));
  }
}

}  // namespace
