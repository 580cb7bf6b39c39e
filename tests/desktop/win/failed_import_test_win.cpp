// A failed import leaves the session's data as it was: in the pools, in the
// lists that show them (entries of one name in their order, the selected row
// still selected), in what a delete question names and deletes, and in the
// data file saved at close, which is the one the session writes without the
// import. Two ways to fail: a file refused at its header, and one whose first
// sections load before a later one breaks.
#include <cstring>
#include <fstream>

#include "byte_order.h"
#include "phonebook_fixture_win.h"
#include "pool_test_support.h"
#include "stream.h"

namespace {

void RewriteFile(const std::string& FileName, const std::vector<char>& Bytes) {
  std::ofstream Out(FileName, std::ios::binary | std::ios::trunc);
  Out.write(Bytes.data(), static_cast<std::streamsize>(Bytes.size()));
  ASSERT_TRUE(Out.good()) << FileName;
}

// The data file's bytes after its header, whose save time differs each time.
std::vector<uint8_t> AfterTheHeader(const std::vector<uint8_t>& File) {
  return File.size() < sizeof(TDataFileHeader) ? File
                                               : std::vector<uint8_t>(File.begin() + sizeof(TDataFileHeader), File.end());
}

// Phonebook 1's names and numbers in the order a data file holds them (its
// first section), which shows the order among equal names.
std::vector<std::string> Phonebook1Rows(const std::vector<uint8_t>& File) {
  const size_t CountAt = sizeof(TDataFileHeader) + 2;  // behind the section's index and change bytes
  std::vector<std::string> Rows;
  if (File.size() < CountAt + 4) return Rows;
  const uint32_t Count = GetU32(&File[CountAt]);
  for (size_t At = CountAt + 4; Rows.size() < Count && At + sizeof(TPBEntry) <= File.size(); At += sizeof(TPBEntry)) {
    TPBEntry E;
    std::memcpy(&E, &File[At], sizeof(E));
    Rows.push_back(NameAndNumber(E));
  }
  return Rows;
}

// Each pool's data-file section as Data would save it.
std::vector<std::vector<uint8_t>> Sections(TQVDP_ALL& Data) {
  std::vector<std::vector<uint8_t>> Result;
  for (int I = 0; I < PoolCount; ++I) {
    TMemoryStream Section;
    EXPECT_TRUE(Data.Pools(static_cast<TPoolIndex>(I))->SaveToStream(Section)) << "pool " << I;
    Result.push_back(Section.Bytes());
  }
  return Result;
}

// The session's data: four names, a run of Peters each with a number of
// its own (the order among them is the one the start's load leaves), and
// phonebook 2.
std::function<void(TQVDP_ALL&)> SessionWith(int Peters) {
  return [Peters](TQVDP_ALL& Data) {
    for (const char* Name : {"Anna", "Bert", "Carl", "Dora"}) Phonebook(Data, piPhonebook1)->AddEntry(Entry(Name, "1"));
    for (int I = 0; I < Peters; ++I) Phonebook(Data, piPhonebook1)->AddEntry(Entry("Peter", std::to_string(301 + I).c_str()));
    Phonebook(Data, piPhonebook2)->AddEntry(Entry("Zweitbuch", "2"));
  };
}

// Another data set, with fewer entries than the session's so that a row of
// the old list points past the new pool's end or at another entry.
void TwoOtherEntries(TQVDP_ALL& Data) {
  for (const char* Name : {"Xaver", "Yvonne"}) Phonebook(Data, piPhonebook1)->AddEntry(Entry(Name, "9"));
  Phonebook(Data, piPhonebook2)->AddEntry(Entry("Fremd", "8"));
}

struct TImportFailure {
  const char* Name;
  int Peters;       // entries of the one name in phonebook 1
  bool WrongMagic;  // refused at its first byte; otherwise cut inside its fourth section
};

class TFailedImportTest : public TPhonebookTest, public testing::WithParamInterface<TImportFailure> {
 protected:
  // A whole data file of other entries, with its first byte changed, or with
  // the first three sections (both phonebooks and the pictures) whole and
  // the configuration's ending after a few of its bytes; the text the import
  // fails with.
  std::wstring WriteFailingFile(const std::string& FileName) {
    WriteDataFileWith(FileName, TwoOtherEntries);
    std::vector<char> Bytes = FileBytes(FileName);
    if (GetParam().WrongMagic) {
      Bytes[0] ^= 0x5A;
      RewriteFile(FileName, Bytes);
      return L"Datei " + Wide(FileName) + L" ist keine g\u00fcltige Quorvale-Datenbank";
    }
    TQVDP_ALL Other;
    EXPECT_TRUE(Other.LoadFromFile(FileName)) << Other.ErrorText();
    const std::vector<std::vector<uint8_t>> Whole = Sections(Other);
    size_t Cut = sizeof(TDataFileHeader);
    for (int I = 0; I < piConfig; ++I) Cut += 1 + Whole[I].size();
    Cut += 1 + 8;  // the configuration's index byte and the first bytes of its section
    EXPECT_LT(Cut, Bytes.size());
    Bytes.resize(Cut);
    RewriteFile(FileName, Bytes);
    return L"Stream-Read-Fehler";
  }
  // Imports FileName, which must fail with Text, and waits until the error
  // dialog has been answered and gone.
  void ImportFailing(const std::string& FileName, const std::wstring& Text) {
    ASSERT_NO_FATAL_FAILURE(ImportFile(FileName));
    HWND Error = WaitForCaption(ErrorCaption);
    ASSERT_TRUE(Error) << Describe();
    EXPECT_EQ(DialogText(Error), Text);
    AnswerDialog(Error, IDOK);
    ASSERT_TRUE(WaitUntil([&] { return !Showing(ErrorCaption); }));
  }
  // Selects Row of phonebook 1 and deletes it after its question, which
  // must name Name.
  void DeleteRow(int Row, const std::wstring& Name, size_t RowsAfter) {
    HWND PB1 = Control("lbxPB1");
    SelectListRow(PB1, Row);
    ASSERT_TRUE(WaitUntil([&] { return Enabled(Control("butDelPB1")); }));
    PostClick(Control("butDelPB1"));
    HWND Question = WaitForCaption(ConfirmCaption);
    ASSERT_TRUE(Question);
    EXPECT_EQ(DialogText(Question), L"Telefonbucheintrag <" + Name + L"> wirklich l\u00f6schen ?");
    AnswerDialog(Question, IDYES);
    ASSERT_TRUE(WaitUntil([&] { return !Showing(ConfirmCaption) && ListItems(PB1).size() == RowsAfter; }));
  }
};

TEST_P(TFailedImportTest, LeavesTheListsTheSelectionAndTheDataFileAsTheSessionHadThem) {
  const int Peters = GetParam().Peters;
  ASSERT_NO_FATAL_FAILURE(StartWith(SessionWith(Peters), 4 + Peters));
  HWND PB1 = Control("lbxPB1");
  // The session's own change, not saved yet, and the second Peter selected.
  const int Bert = RowOf(PB1, L"Bert");
  ASSERT_NO_FATAL_FAILURE(DeleteRow(Bert, L"Bert", 3 + Peters));
  const int Selected = RowOf(PB1, L"Peter") + 1;
  SelectListRow(PB1, Selected);
  ASSERT_TRUE(WaitUntil([&] { return Enabled(Control("butDelPB1")); }));
  const std::vector<char> Shown = ShownPixels(PB1);
  const std::vector<std::wstring> Items = ListItems(PB1);

  // What the session writes at close without the import: the data it
  // started on, with the same two rows deleted.
  TQVDP_ALL Without;
  ASSERT_TRUE(Without.LoadFromFile(DataFile())) << Without.ErrorText();
  Phonebook(Without, piPhonebook1)->DeleteEntry(Bert);
  Phonebook(Without, piPhonebook1)->DeleteEntry(Selected);
  TMemoryStream Expected;
  ASSERT_TRUE(Without.SaveToStream(Expected)) << Without.ErrorText();

  const std::string Other = Folder + "\\Other.qvd";
  const std::wstring Text = WriteFailingFile(Other);
  ASSERT_NO_FATAL_FAILURE(ImportFailing(Other, Text));

  // The rows are drawn from the pools: the same picture is the same entries
  // in the same order, with the same row selected.
  EXPECT_TRUE(WaitUntil([&] { return ShownPixels(PB1) == Shown; })) << "phonebook 1 shows what it showed before";
  EXPECT_EQ(ListItems(PB1), Items);
  EXPECT_EQ(Selection(PB1), Selected);
  EXPECT_TRUE(Enabled(Control("butDelPB1"))) << "the buttons of a selected row stay usable";
  EXPECT_EQ(ListItems(Control("lbxPB2")), std::vector<std::wstring>{L"Zweitbuch"});
  // The question names the row's entry, and that entry is the one deleted.
  ASSERT_NO_FATAL_FAILURE(DeleteRow(Selected, L"Peter", 2 + Peters));

  PostMessageW(Main(), WM_CLOSE, 0, 0);
  ASSERT_TRUE(Program->Ended());
  const std::vector<char> Bytes = FileBytes(DataFile());
  const std::vector<uint8_t> Closed(Bytes.begin(), Bytes.end());
  EXPECT_EQ(Phonebook1Rows(Closed), Phonebook1Rows(Expected.Bytes()));
  EXPECT_TRUE(AfterTheHeader(Closed) == AfterTheHeader(Expected.Bytes()))
      << "the data file the session writes without the import, its change marks included";
}

INSTANTIATE_TEST_SUITE_P(Files, TFailedImportTest,
                         testing::Values(TImportFailure{"ThreePetersWrongMagic", 3, true},
                                         TImportFailure{"ThreePetersCutInItsFourthSection", 3, false},
                                         TImportFailure{"FivePetersWrongMagic", 5, true},
                                         TImportFailure{"FivePetersCutInItsFourthSection", 5, false}),
                         [](const testing::TestParamInfo<TImportFailure>& Info) { return std::string(Info.param.Name); });

}  // namespace
