// The Wine prefix the tests run in holds Wine's own fonts (tools/wine-fonts.sh):
// Marlett draws the caption's minimize, maximize and close buttons, Tahoma
// and MS Sans Serif the windows' texts. Without them Wine quietly selects
// another font for each, the caption shows letters and every text has a
// substitute's metrics. Each face must be selected under its own name and
// enumerated as a font of its own, not as a substitution for another.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

class WineFontTest : public testing::TestWithParam<const char*> {
 protected:
  void SetUp() override { ASSERT_NE(Dc, nullptr) << "CreateCompatibleDC failed: " << GetLastError(); }
  void TearDown() override { DeleteDC(Dc); }

  HDC Dc = CreateCompatibleDC(nullptr);
};

// The face GDI selects for a request of Face at the windows' text size (8 points).
std::string SelectedFace(HDC Dc, const char* Face) {
  HFONT Font = CreateFontA(-11, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                           CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, Face);
  HGDIOBJ Old = SelectObject(Dc, Font);
  char Selected[LF_FACESIZE] = "";
  GetTextFaceA(Dc, sizeof Selected, Selected);
  DeleteObject(SelectObject(Dc, Old));
  return Selected;
}

int CALLBACK AddFullName(const LOGFONTA* Font, const TEXTMETRICA*, DWORD, LPARAM Names) {
  const BYTE* Full = reinterpret_cast<const ENUMLOGFONTEXA*>(Font)->elfFullName;
  reinterpret_cast<std::vector<std::string>*>(Names)->push_back(reinterpret_cast<const char*>(Full));
  return 1;
}

// The full names of the fonts enumerated for the family Face: a substitution
// is listed under the family it stands for, with that font's own full name.
std::vector<std::string> EnumeratedFullNames(HDC Dc, const char* Face) {
  LOGFONTA Wanted{};
  Wanted.lfCharSet = DEFAULT_CHARSET;
  lstrcpynA(Wanted.lfFaceName, Face, LF_FACESIZE);
  std::vector<std::string> Names;
  EnumFontFamiliesExA(Dc, &Wanted, AddFullName, reinterpret_cast<LPARAM>(&Names), 0);
  return Names;
}

TEST_P(WineFontTest, IsAFaceOfItsOwn) {
  const std::string Face = GetParam();
  EXPECT_EQ(SelectedFace(Dc, Face.c_str()), Face);
  const std::vector<std::string> Names = EnumeratedFullNames(Dc, Face.c_str());
  ASSERT_FALSE(Names.empty()) << "no font of the family " << Face;
  for (const std::string& Name : Names) EXPECT_EQ(Name.rfind(Face, 0), 0u) << Name << " stands in for " << Face;
}

INSTANTIATE_TEST_SUITE_P(Prefix, WineFontTest, testing::Values("Marlett", "Tahoma", "MS Sans Serif"),
                         [](const testing::TestParamInfo<const char*>& Info) {
                           std::string Name = Info.param;
                           Name.erase(std::remove(Name.begin(), Name.end(), ' '), Name.end());
                           return Name;
                         });

}  // namespace
