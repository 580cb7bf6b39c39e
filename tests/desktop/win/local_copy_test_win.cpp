// The user's local copy, the program's data file, in the three ways it used
// to be lost: a language image from the phone whose records do not parse,
// which made every later start refuse the file; a read through the read
// button that fails part way, whose half-read rows must not stay on the
// screen either, not even where all it had read equalled what the program
// held; and the end of the Windows session, which ends the program without a
// close.
#include <gtest/gtest.h>

#include "main_window_fixture_win.h"
#include "qvdp_all.h"
#include "qvdp_language.h"

namespace {

const std::vector<TFixtureEntry> TwoEntries = {{"Anna Fixture", "0301234"}, {"Bert Fixture", "0405678"}};
const std::vector<std::wstring> TwoNames = {L"Anna Fixture", L"Bert Fixture"};

// A data file's bytes without the header's save time, which every save renews.
std::vector<char> WithoutSaveTime(std::vector<char> Bytes) {
  if (Bytes.size() >= sizeof(TDataFileHeader)) std::fill_n(Bytes.begin() + 4, 8, 0);
  return Bytes;
}

// Sends Msg to the program's main window and gives its answer.
LRESULT SendToProgram(HWND Main, UINT Msg, WPARAM WParam) {
  DWORD_PTR Answer = 0;
  EXPECT_TRUE(SendMessageTimeoutW(Main, Msg, WParam, 0, SMTO_NORMAL, 10000, &Answer)) << "message " << Msg;
  return static_cast<LRESULT>(Answer);
}

// A data file whose language image has a sound header and a record count
// the image cannot hold: two languages counted, one there.
void WriteDataFileWithAnImageThatDoesNotParse(const std::string& FileName) {
  std::vector<uint8_t> Image = {0x3C, 0x5A, 0, 0, 2, 0, 0x11, 0x11, 0x22, 0x22, 1, 7, 0xAB, 0xAB, 'E', 'n', 0};
  Image[2] = static_cast<uint8_t>(Image.size() - 2);
  TQVDP_ALL Data;
  auto* Language = static_cast<TQVDP_LANGUAGE*>(Data.Pools(piLanguage));
  std::copy(Image.begin(), Image.end(), Language->FImage.begin());
  ASSERT_TRUE(Data.SaveToFile(FileName)) << Data.ErrorText();
}

// What List shows, held against a redraw of the same rows now; a picture
// taken before the read could differ in what is no row of it (the focus,
// the window's activation), which the dialogs move.
testing::AssertionResult ShowsWhatARedrawShows(HWND List) {
  const std::vector<char> Drawn = ShownPixels(List);
  InvalidateRect(List, nullptr, TRUE);
  if (Drawn == ShownPixels(List)) return testing::AssertionSuccess();
  return testing::AssertionFailure() << "rows drawn before are not what a redraw draws";
}

struct TReadFailure {
  const char* Where;
  const char* Silence;  // the simulator's command that makes the phone go dead
  const char* Silent;   // the start of the request that is not answered
};

class TFailedReadTest : public TMainWindowTest, public testing::WithParamInterface<TReadFailure> {};

}  // namespace

TEST_F(TMainWindowTest, ImageThatDoesNotParseIsLoadedAtStartAndKeptAtClose) {
  WriteDataFileWithAnImageThatDoesNotParse(DataFile());
  const std::vector<char> Before = FileBytes(DataFile());
  Start();
  ASSERT_TRUE(WaitForPages());
  EXPECT_FALSE(Showing(ErrorCaption));
  PostMessageW(Main(), WM_CLOSE, 0, 0);
  ASSERT_TRUE(Program->Ended());
  EXPECT_EQ(WithoutSaveTime(FileBytes(DataFile())), WithoutSaveTime(Before));
}

TEST_P(TFailedReadTest, LeavesTheDataFileAndTheChangeMarksAsTheyWere) {
  WriteDataFile(DataFile(), TwoEntries);
  const std::vector<char> Before = FileBytes(DataFile());
  Phone.Plug();
  Start();
  ASSERT_TRUE(WaitForPages());
  ASSERT_TRUE(WaitForAttach());
  HWND PB1 = Control("lbxPB1");
  Phone.Command(GetParam().Silence);
  PostClick(Control("butReadQV"));
  AnswerDialog(WaitForCaption(ConfirmCaption), IDYES);
  // While the unanswered request waits, the rows are drawn again, from what
  // the read has got so far.
  ASSERT_TRUE(WaitUntil([&] { return Phone.LastRequest().rfind(GetParam().Silent, 0) == 0; }));
  InvalidateRect(PB1, nullptr, TRUE);
  HWND Error = WaitForCaption(ErrorCaption, 30000);
  ASSERT_TRUE(Error);
  EXPECT_EQ(DialogText(Error).rfind(L"Keine Antwort vom Quorvale erhalten", 0), 0u) << "no-answer text";
  AnswerDialog(Error, IDOK);
  EXPECT_TRUE(WaitUntil([&] { return Phonebook1() == TwoNames; }));
  EXPECT_TRUE(ShowsWhatARedrawShows(PB1)) << "the rows are drawn from the data put back";

  // Nothing is marked changed, so the write dialog offers no changed-only
  // write, and cancelling it sends nothing.
  const int Requests = Phone.Requests();
  PostClick(Control("butProgQV"));
  HWND Write = WaitForWriteDialog();
  ASSERT_TRUE(Write);
  EXPECT_FALSE(Enabled(LayoutControl(Write, "TFRMQVWRITE", "rbtUpdate")));
  PostClick(LayoutControl(Write, "TFRMQVWRITE", "butCancel"));
  ASSERT_TRUE(WaitUntil([&] { return !Showing(WriteCaption); }));
  EXPECT_EQ(Phone.Requests(), Requests);

  PostMessageW(Main(), WM_CLOSE, 0, 0);
  ASSERT_TRUE(Program->Ended());
  EXPECT_EQ(WithoutSaveTime(FileBytes(DataFile())), WithoutSaveTime(Before));
}

INSTANTIATE_TEST_SUITE_P(
    ReadButton, TFailedReadTest,
    testing::Values(TReadFailure{"InsidePhonebook1", "silence 4 1", "4 1 "},  // after the first entry
                    TReadFailure{"AfterPhonebook1", "silence 1 7", "1 7 "}),  // phonebook 2's area base
    [](const testing::TestParamInfo<TReadFailure>& Info) { return std::string(Info.param.Where); });

// The phone read a second time, unchanged, goes dead after phonebook 1: the
// read cleared phonebook 1 and read it again as it was, so nothing is put
// back, but the rows painted while it was half read are still on the screen.
TEST_F(TMainWindowTest, FailedReadOfAnUnchangedPhoneDrawsAgainTheRowsPaintedHalfRead) {
  WriteDataFile(DataFile(), TwoEntries);
  Phone.Plug();
  Start();
  ASSERT_TRUE(WaitForPages());
  ASSERT_TRUE(WaitForAttach());
  HWND PB1 = Control("lbxPB1");
  PostClick(Control("butReadQV"));
  AnswerDialog(WaitForCaption(ConfirmCaption), IDYES);
  ASSERT_TRUE(WaitUntil([&] { return !Showing(ReadCaption) && Phonebook1() != TwoNames; }, 30000)) << Describe();
  const std::vector<std::wstring> Read = Phonebook1();

  // Phonebook 1's answers, one for each entry and the empty one that ends it,
  // come late, though within their time-out, so that its read lasts seconds.
  for (size_t Answer = 0; Answer <= Read.size(); ++Answer) Phone.Command("delay 300");
  Phone.Command("silence 1 7");  // phonebook 2's area base
  PostClick(Control("butReadQV"));
  AnswerDialog(WaitForCaption(ConfirmCaption), IDYES);
  // The rows are drawn while the read waits inside phonebook 1, which it has
  // cleared and holds part of.
  ASSERT_TRUE(WaitUntil([&] { return Phone.LastRequest().rfind("4 1 ", 0) == 0; }));
  InvalidateRect(PB1, nullptr, TRUE);
  UpdateWindow(PB1);
  HWND Error = WaitForCaption(ErrorCaption, 30000);
  ASSERT_TRUE(Error);
  EXPECT_EQ(DialogText(Error).rfind(L"Keine Antwort vom Quorvale erhalten", 0), 0u) << "no-answer text";
  AnswerDialog(Error, IDOK);
  EXPECT_TRUE(WaitUntil([&] { return Phonebook1() == Read; }));
  EXPECT_TRUE(ShowsWhatARedrawShows(PB1)) << "the rows are drawn from the data read before";
}

TEST_F(TMainWindowTest, EndOfTheSessionIsRefusedWhileAReadRunsAndSavesTheDataFileWhenItComes) {
  WriteDataFile(DataFile(), TwoEntries);
  const std::vector<char> Before = FileBytes(DataFile());
  Phone.Plug();
  Start();
  ASSERT_TRUE(WaitForPages());
  ASSERT_TRUE(WaitForAttach());
  // The read's first ten answers come late, though within their time-out,
  // so that the read runs for three seconds.
  for (int Answer = 0; Answer < 10; ++Answer) Phone.Command("delay 300");
  PostClick(Control("butReadQV"));
  AnswerDialog(WaitForCaption(ConfirmCaption), IDYES);
  ASSERT_TRUE(WaitForCaption(ReadCaption));
  ASSERT_TRUE(WaitUntil([&] { return Phone.LastRequest().rfind("4 0 ", 0) == 0; }));
  EXPECT_EQ(SendToProgram(Main(), WM_QUERYENDSESSION, 0), FALSE) << "refused while the read runs";
  ASSERT_TRUE(WaitUntil([&] { return !Showing(ReadCaption); }, 30000));
  ASSERT_FALSE(Showing(ErrorCaption));
  const std::vector<std::wstring> Read = Phonebook1();
  ASSERT_NE(Read, TwoNames);

  EXPECT_EQ(SendToProgram(Main(), WM_QUERYENDSESSION, 0), TRUE);
  SendToProgram(Main(), WM_ENDSESSION, FALSE);  // another program refused: the session goes on
  EXPECT_EQ(FileBytes(DataFile()), Before);
  SendToProgram(Main(), WM_ENDSESSION, TRUE);
  EXPECT_EQ(NamesIn(DataFile()), Read) << "the data read is saved";
  PostMessageW(Main(), WM_CLOSE, 0, 0);
  EXPECT_TRUE(Program->Ended());
}
