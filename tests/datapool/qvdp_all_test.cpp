// The owner's full transfers against the phone model: their progress reports,
// the hold-back of change announcements, failure endings and the routing of
// requests.
#include <stdexcept>
#include <tuple>

#include "phone_model.h"
#include "phone_sender.h"
#include "pool_test_support.h"
#include "qvdp_all.h"
#include "qvdp_config.h"
#include "qvdp_phonebook1.h"
#include "qvdp_phonebook2.h"
#include "phone_commands.h"

namespace {

using TProgress = std::pair<int, int>;  // pool index, percent

// Each test gets a fresh owner whose requests go to a phone model, with its change announcements,
// the busy flag at each announcement and its progress reports recorded for the assertions.
class OwnerTest : public PlatformTest {
 protected:
  void SetUp() override {
    // The base fixture runs first, so the recording platform is installed before the owner is
    // made.
    PlatformTest::SetUp();
    Pools = std::make_unique<TQVDP_ALL>();
    // Requests go through the phone model and into Log, so the platform's link send stays unused
    // unless a test clears this handler.
    Pools->OnSendPacket = PhoneModelSender(Phone, &Log);
    Pools->OnChange = [this](TQVDP_ALL*, TPoolIndex Index) {
      Changes.push_back(Index);
      // The busy flag is recorded at each announcement, so tests can show that announcements
      // arrive only after a transfer has cleared it.
      BusyAtChange.push_back(Pools->FBusy);
    };
  }
  void RecordReads() {
    // Reads and writes report into the same Progress list, so each test assigns only the one it
    // checks.
    Pools->OnReadProgress = [this](TQVDP_ALL*, TPoolIndex Index, int Percent) { Progress.push_back({Index, Percent}); };
  }
  void RecordWrites() {
    Pools->OnWriteProgress = [this](TQVDP_ALL*, TPoolIndex Index, int Percent) { Progress.push_back({Index, Percent}); };
  }
  // The cast relies on Pools returning the phonebook 1 object for piPhonebook1.
  TQVDP_PHONEBOOK1& Phonebook1() { return *static_cast<TQVDP_PHONEBOOK1*>(Pools->Pools(piPhonebook1)); }
  TQVDP_CONFIG& Config() { return *static_cast<TQVDP_CONFIG*>(Pools->Pools(piConfig)); }
  // The pools as a read leaves them, then the records cleared.
  void ReadEverything() {
    // ASSERT_TRUE inside this helper ends only the helper, so a failing read still lets the
    // calling test continue.
    ASSERT_TRUE(Pools->ReadAll());
    // The records are cleared so that later expectations see only what follows the read.
    Log.clear();
    Changes.clear();
    Progress.clear();
    Platform.Cursors.clear();
  }

  TPhoneModel Phone;
  std::vector<TProtPacket> Log;
  std::unique_ptr<TQVDP_ALL> Pools;
  std::vector<int> Changes;
  std::vector<bool> BusyAtChange;
  std::vector<TProgress> Progress;
};

// There is one report per pool in index order, at index times 20 percent; pool 3, for example,
// reports 60.
const std::vector<TProgress> FullProgress = {{0, 0}, {1, 20}, {2, 40}, {3, 60}, {4, 80}, {5, 100}};

TEST_F(OwnerTest, ReadAllReportsEveryPoolAndAnnouncesAllSixOnceAtTheEnd) {
  RecordReads();
  ASSERT_TRUE(Pools->ReadAll());

  std::vector<TProgress> Expected = FullProgress;
  // A read ends with a second report for pool 5 at 100, where a write ends with piNone.
  Expected.push_back({5, 100});
  EXPECT_EQ(Progress, Expected);
  // The pools' own announcements while they read are held back.
  EXPECT_EQ(Changes, (std::vector<int>{0, 1, 2, 3, 4, 5}));
  // All six announcements come after the transfer, with the busy flag already false.
  EXPECT_EQ(BusyAtChange, std::vector<bool>(6, false));
  EXPECT_FALSE(Pools->FBusy);
  EXPECT_EQ(Platform.Cursors, (std::vector<TPoolCursor>{TPoolCursor::HourGlass, TPoolCursor::Default}));
  EXPECT_FALSE(Pools->AnyChanged());
  EXPECT_EQ(Platform.LinkSends, 0) << "with OnSendPacket assigned nothing reaches the link library";
}

TEST_F(OwnerTest, ReadAllWithoutProgressHandlerSendsTheSameRequests) {
  RecordReads();
  ASSERT_TRUE(Pools->ReadAll());
  const size_t WithHandler = Log.size();
  Log.clear();
  Progress.clear();
  Pools->OnReadProgress = nullptr;
  ASSERT_TRUE(Pools->ReadAll());
  EXPECT_EQ(Log.size(), WithHandler);
  EXPECT_TRUE(Progress.empty());
}

TEST_F(OwnerTest, ReadAllFailingAtThePicturesStopsThereAndAnnouncesNothing) {
  RecordReads();
  // The model leaves only the picture read start unanswered, so progress stops after pool 2 at 40.
  Phone.Unanswered = [](const TProtPacket& Request) {
    return Request.Channel == chPhonebook && Request.Code == PicReadStart;
  };
  EXPECT_FALSE(Pools->ReadAll());

  EXPECT_EQ(Progress, (std::vector<TProgress>{{0, 0}, {1, 20}, {2, 40}}));
  EXPECT_EQ(Pools->ErrorText(), NoAnswerText());
  EXPECT_TRUE(Changes.empty());
  EXPECT_FALSE(Pools->FBusy);
  EXPECT_EQ(Platform.Cursors.back(), TPoolCursor::Default);
  EXPECT_EQ(Log.back().Code, PicReadStart) << "the pools after the failing one are not asked";
}

TEST_F(OwnerTest, WriteAllOfEverythingReportsEveryPoolThenNone) {
  RecordWrites();
  // With false, every pool is written, whether it changed or not.
  ASSERT_TRUE(Pools->WriteAll(false));
  std::vector<TProgress> Expected = FullProgress;
  Expected.push_back({piNone, 100});
  EXPECT_EQ(Progress, Expected);
  EXPECT_EQ(Platform.Cursors, (std::vector<TPoolCursor>{TPoolCursor::HourGlass, TPoolCursor::Default}));
}

TEST_F(OwnerTest, WriteAllOfChangesReportsOnlyThePoolsItWrites) {
  ReadEverything();
  RecordWrites();
  ASSERT_TRUE(Pools->WriteAll(true));
  // With nothing changed, only the closing piNone report appears.
  EXPECT_EQ(Progress, (std::vector<TProgress>{{piNone, 100}}));
  EXPECT_TRUE(Log.empty()) << "no pool holds changes, so nothing is sent";

  Progress.clear();
  // Changing the time zone marks only the config pool, so pool 3 at 60 is the only pool report.
  Config().SetTimeZone(60, false);
  ASSERT_TRUE(Pools->WriteAll(true));
  EXPECT_EQ(Progress, (std::vector<TProgress>{{3, 60}, {piNone, 100}}));
  EXPECT_FALSE(Pools->AnyChanged());
}

TEST_F(OwnerTest, WriteAllFailureEndsWithTheNoAnswerText) {
  RecordWrites();
  // No config request is answered, so the write stops at pool 3.
  Phone.Unanswered = [](const TProtPacket& Request) { return Request.Channel == chConfig; };
  EXPECT_FALSE(Pools->WriteAll(false));
  EXPECT_EQ(Pools->ErrorText(), NoAnswerText());
  EXPECT_EQ(Progress.back(), TProgress(3, 60));
  EXPECT_EQ(Platform.Cursors.back(), TPoolCursor::Default);
}

TEST_F(OwnerTest, AnExceptionInsideATransferEndsItLikeAFailure) {
  // The sender throws, and the exception's message becomes the error text.
  Pools->OnSendPacket = [](TQVDP_ALL*, TProtPacket&, int32_t) -> bool { throw std::runtime_error("Zugriff verweigert"); };
  for (bool Read : {true, false}) {
    SCOPED_TRACE(Read ? "ReadAll" : "WriteAll");
    // The cursors are cleared on each pass, so back() shows how this transfer ended.
    Platform.Cursors.clear();
    EXPECT_FALSE(Read ? Pools->ReadAll() : Pools->WriteAll(false));
    EXPECT_EQ(Pools->ErrorText(), "Zugriff verweigert");
    EXPECT_FALSE(Pools->FBusy);
    EXPECT_EQ(Platform.Cursors.back(), TPoolCursor::Default);
  }
  EXPECT_TRUE(Changes.empty());
}

TEST_F(OwnerTest, WithoutOnSendPacketRequestsGoToTheLinkLibrary) {
  Pools->OnSendPacket = nullptr;
  // The platform's SendPacket is called once and returns false, which ends the read with the
  // no-answer text.
  EXPECT_FALSE(Pools->ReadAll());
  EXPECT_EQ(Platform.LinkSends, 1);
  EXPECT_EQ(Pools->ErrorText(), NoAnswerText());
}

TEST_F(OwnerTest, DoChangeIsSilentWhileBusyOrUnassigned) {
  // Setting the busy flag by hand shows that DoChange announces nothing while it is set.
  Pools->FBusy = true;
  Pools->DoChange(piConfig);
  EXPECT_TRUE(Changes.empty());
  Pools->FBusy = false;
  Pools->DoChange(piConfig);
  EXPECT_EQ(Changes, std::vector<int>{piConfig});
  // Unassigned, the operations that announce still do their work, and what
  // they announced is gone: a handler assigned later hears only what comes
  // after it, and the one assigned before hears nothing more.
  Pools->OnChange = nullptr;
  Phonebook1().AddEntry(MakeEntry("Anna"));
  EXPECT_EQ(Phonebook1().FEntries.size(), 1u);
  EXPECT_TRUE(Phonebook1().FChanged);
  std::vector<int> Later;
  Pools->OnChange = [&Later](TQVDP_ALL*, TPoolIndex Index) { Later.push_back(Index); };
  Phonebook1().AddEntry(MakeEntry("Bob"));
  EXPECT_EQ(Later, std::vector<int>{piPhonebook1});
  EXPECT_EQ(Changes, std::vector<int>{piConfig});
}

TEST_F(OwnerTest, DestroyAnnouncesNothingAlthoughThePoolsEmptyThemselves) {
  // The list is cleared after the add so that only announcements made during destruction would
  // remain.
  Phonebook1().InternalAdd(MakeEntry("Anna"));
  Changes.clear();
  Pools.reset();
  EXPECT_TRUE(Changes.empty());
}

TEST_F(OwnerTest, AnyPhonebookOperationMarksTheDataChanged) {
  using TOperation = std::function<void(TQVDP_PHONEBOOK&)>;
  const std::vector<std::pair<const char*, TOperation>> Operations = {
      {"AddEntry", [](TQVDP_PHONEBOOK& Book) { Book.AddEntry(MakeEntry("Neu")); }},
      {"SetEntry", [](TQVDP_PHONEBOOK& Book) { Book.SetEntry(0, MakeEntry("Anders")); }},
      {"DeleteEntry", [](TQVDP_PHONEBOOK& Book) { Book.DeleteEntry(0); }},
      {"Clear", [](TQVDP_PHONEBOOK& Book) { Book.Clear(); }},
  };
  // Entry 0 exists in both books: phonebook 1 reads Anna from the model, and Bob is added to each
  // book below.
  Phone.State.Phonebook1 = {MakeEntry("Anna")};
  for (TPoolIndex Index : {piPhonebook1, piPhonebook2}) {
    for (const auto& [Name, Operation] : Operations) {
      SCOPED_TRACE(std::string(Name) + " on pool " + std::to_string(Index));
      // Each case reads afresh, which clears the changed flags and the records left by the case
      // before it.
      ReadEverything();
      auto& Book = *static_cast<TQVDP_PHONEBOOK*>(Pools->Pools(Index));
      Book.InternalAdd(MakeEntry("Bob"));  // marks nothing
      ASSERT_FALSE(Pools->AnyChanged());
      Operation(Book);
      EXPECT_TRUE(Pools->AnyChanged());
      // Each operation announces exactly once, and only its own pool.
      EXPECT_EQ(Changes, std::vector<int>{Index});
    }
  }
}

TEST(PoolTextTest, NoAnswerTextBreaksLinesWithCharacter13Only) {
  EXPECT_EQ(BuiltInPoolText(NoAnswerTextId), NoAnswerText());
  // Lines are broken with character 13 alone, and the text holds no line feed.
  EXPECT_EQ(BuiltInPoolText(NoAnswerTextId).find('\n'), std::string::npos);
}

}  // namespace
