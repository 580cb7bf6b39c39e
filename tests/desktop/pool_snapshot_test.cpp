// The snapshot the main window keeps over a read from the phone and over an
// import: whichever pool the read or the load fails in, putting the snapshot
// back gives the data file's bytes of before, change marks included, the
// entries of one name in the order they had, and a write of changes sends
// only what was changed before; a pool the failure never reached is not put
// back, and nothing is announced.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "phone_commands.h"
#include "phone_model.h"
#include "phone_seed.h"
#include "phone_sender.h"
#include "pool_snapshot.h"
#include "pool_test_support.h"
#include "qvdp_all.h"
#include "qvdp_phonebook.h"
#include "qvdp_pictures.h"
#include "stream.h"

namespace {

// The data file's bytes after its header, whose save time differs each time.
std::vector<uint8_t> Sections(TQVDP_ALL& Pools) {
  TMemoryStream Stream;
  EXPECT_TRUE(Pools.SaveToStream(Stream)) << Pools.ErrorText();
  return std::vector<uint8_t>(Stream.Bytes().begin() + sizeof(TDataFileHeader), Stream.Bytes().end());
}

// Reads a phone seeded with Seed into Pools, as a session starts.
testing::AssertionResult ReadSeededPhone(TQVDP_ALL& Pools, const TPhoneSeed& Seed) {
  TPhoneModel Phone;
  Phone.State = MakeSeededPhone(Seed);
  Pools.OnSendPacket = PhoneModelSender(Phone);
  const bool Read = Pools.ReadAll();
  Pools.OnSendPacket = nullptr;
  return Read ? testing::AssertionSuccess() : testing::AssertionFailure() << Pools.ErrorText();
}

// Three entries of one name, and five of another in three spellings, each
// with its own number: runs that a data file's load puts in an order of its
// own.
void AddRunsOfOneName(TQV_DATAPOOL* Pool) {
  auto* Phonebook = static_cast<TQVDP_PHONEBOOK*>(Pool);
  for (const char* Number : {"301", "302", "303"}) Phonebook->AddEntry(MakeEntry("Peter", Number));
  const char* Spellings[] = {"anna", "Anna", "ANNA", "Anna", "anna"};
  for (int I = 0; I < 5; ++I) Phonebook->AddEntry(MakeEntry(Spellings[I], "50" + std::to_string(I)));
}

// A phonebook's names and numbers in list order, which shows the order among equal names.
std::vector<std::string> Rows(TQVDP_ALL& Pools, TPoolIndex Index) {
  std::vector<std::string> Result;
  for (const TPBEntry& E : static_cast<TQVDP_PHONEBOOK*>(Pools.Pools(Index))->FEntries)
    Result.push_back(NameAndNumber(E));
  return Result;
}

struct TFailure {
  const char* Where;
  uint8_t Channel, Code;
  int Occurrence;  // the n-th request of that channel and code goes unanswered
};

class PoolSnapshot : public PlatformTest, public testing::WithParamInterface<TFailure> {};

}  // namespace

TEST_P(PoolSnapshot, PutsBackThePoolsAReadLeftHalfDone) {
  // The local copy: another phone's data, with the user's unsent edit of the
  // settings and of picture slot 2.
  TQVDP_ALL Pools;
  ASSERT_TRUE(ReadSeededPhone(Pools, TPhoneSeed{3, 2, 4, 300, 2}));
  Pools.Pools(piConfig)->FChanged = true;
  static_cast<TQVDP_PICTURES*>(Pools.Pools(piPictures))->FSlotChanged[1] = true;
  Pools.Pools(piPictures)->FChanged = true;
  const std::vector<uint8_t> Before = Sections(Pools);

  TPhoneModel Phone;
  Phone.State = MakeSeededPhone(DemoPhoneSeed());
  int Seen = 0;
  Phone.Unanswered = [&](const TProtPacket& P) {
    return P.Channel == GetParam().Channel && P.Code == GetParam().Code && ++Seen == GetParam().Occurrence;
  };
  Pools.OnSendPacket = PhoneModelSender(Phone);
  TPoolSnapshot Snapshot(Pools);
  ASSERT_FALSE(Pools.ReadAll());
  ASSERT_NE(Sections(Pools), Before) << "the read changed the pools before it failed";
  const std::string Cause = Pools.ErrorText();
  std::vector<TPoolIndex> Announced;
  Pools.OnChange = [&](TQVDP_ALL*, TPoolIndex Index) { Announced.push_back(Index); };

  ASSERT_TRUE(Snapshot.Restore());
  EXPECT_EQ(Sections(Pools), Before);
  EXPECT_EQ(Pools.ErrorText(), Cause) << "the read's failure is what the user is shown";
  EXPECT_TRUE(Announced.empty()) << "the failed read announced nothing, so the lists still show what is put back";

  std::vector<TProtPacket> Sent;
  TPhoneModel Blank;
  Pools.OnSendPacket = PhoneModelSender(Blank, &Sent);
  ASSERT_TRUE(Pools.WriteAll(true)) << Pools.ErrorText();
  EXPECT_FALSE(Sent.empty()) << "the edits made before the read are still marked";
  for (const TProtPacket& P : Sent) {
    const bool Settings = P.Channel == chConfig;
    const bool Picture = P.Channel == chPhonebook && (P.Code == PicWriteStart || P.Code == PicWriteData);
    EXPECT_TRUE(Settings || Picture) << "request " << int{P.Channel} << " " << int{P.Code};
  }
}

INSTANTIATE_TEST_SUITE_P(
    ReadFailures, PoolSnapshot,
    testing::Values(TFailure{"InsidePhonebook1", chPhonebook, PbNextEntry, 2},
                    TFailure{"AtPhonebook2", chSystem, SysAreaBase, 1},
                    TFailure{"InsidePictures", chPhonebook, PicReadNext, 3},
                    TFailure{"AtTheRingtones", chSystem, SysAreaBase, 3}),
    [](const testing::TestParamInfo<TFailure>& Info) { return std::string(Info.param.Where); });

namespace {

struct TLoadFailure {
  const char* Where;
  TPoolIndex CutIn;  // the section the file ends in; piNone: the file's magic number is wrong
};

class PoolSnapshotOverALoad : public PlatformTest, public testing::WithParamInterface<TLoadFailure> {};

// The data file Pools saves, either with a wrong magic number or ending a few
// bytes into the section of CutIn.
std::vector<uint8_t> FailingFile(TQVDP_ALL& Pools, TPoolIndex CutIn) {
  TMemoryStream Whole;
  EXPECT_TRUE(Pools.SaveToStream(Whole)) << Pools.ErrorText();
  std::vector<uint8_t> File = Whole.Bytes();
  if (CutIn == piNone) {
    File[0] ^= 0x5A;
    return File;
  }
  size_t Cut = sizeof(TDataFileHeader);
  for (int I = 0; I < CutIn; ++I) {
    TMemoryStream Section;
    EXPECT_TRUE(Pools.Pools(static_cast<TPoolIndex>(I))->SaveToStream(Section)) << "pool " << I;
    Cut += 1 + Section.Bytes().size();
  }
  Cut += 1 + 8;  // the section's index byte and its first bytes
  EXPECT_LT(Cut, File.size());
  File.resize(Cut);
  return File;
}

}  // namespace

TEST_P(PoolSnapshotOverALoad, PutsBackWhatAFailedLoadReachedAsItWas) {
  // The session: a phone's data with runs of equal names added in both
  // phonebooks, and the edits unsent.
  TQVDP_ALL Pools;
  ASSERT_TRUE(ReadSeededPhone(Pools, TPhoneSeed{3, 2, 4, 300, 2}));
  AddRunsOfOneName(Pools.Pools(piPhonebook1));
  AddRunsOfOneName(Pools.Pools(piPhonebook2));
  const std::vector<std::string> Rows1 = Rows(Pools, piPhonebook1), Rows2 = Rows(Pools, piPhonebook2);
  const std::vector<uint8_t> Before = Sections(Pools);

  // Another phone's data file, which fails to load.
  TQVDP_ALL Other;
  ASSERT_TRUE(ReadSeededPhone(Other, DemoPhoneSeed()));
  TMemoryStream File(FailingFile(Other, GetParam().CutIn));

  TPoolSnapshot Snapshot(Pools);
  ASSERT_FALSE(Pools.LoadFromStream(File));
  const std::string Cause = Pools.ErrorText();
  std::vector<TPoolIndex> Announced;
  Pools.OnChange = [&](TQVDP_ALL*, TPoolIndex Index) { Announced.push_back(Index); };

  EXPECT_EQ(Snapshot.Restore(), GetParam().CutIn != piNone) << "a file refused at its header reached no pool";
  EXPECT_EQ(Rows(Pools, piPhonebook1), Rows1) << "equal names in the order the session had";
  EXPECT_EQ(Rows(Pools, piPhonebook2), Rows2);
  EXPECT_EQ(Sections(Pools), Before);
  EXPECT_EQ(Pools.ErrorText(), Cause);
  EXPECT_TRUE(Announced.empty()) << "the failed load announced nothing, so the lists still show what is put back";
}

INSTANTIATE_TEST_SUITE_P(LoadFailures, PoolSnapshotOverALoad,
                         testing::Values(TLoadFailure{"WrongMagic", piNone}, TLoadFailure{"InsidePhonebook1", piPhonebook1},
                                         TLoadFailure{"InsidePhonebook2", piPhonebook2},
                                         TLoadFailure{"InsideTheSettings", piConfig}),
                         [](const testing::TestParamInfo<TLoadFailure>& Info) { return std::string(Info.param.Where); });
