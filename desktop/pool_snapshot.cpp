// The snapshot keeps each pool's data in a record of its own kind, copied from
// the pool's fields and copied back into them; a record also tells whether
// the pool still holds it, so that a pool the failure never reached is left
// alone.
#include "pool_snapshot.h"

#include <cstring>
#include <optional>
#include <vector>

#include "qvdp_config.h"
#include "qvdp_image_pool.h"
#include "qvdp_phonebook.h"
#include "qvdp_pictures.h"

// One pool's data as the snapshot keeps it.
class TKeptPool {
 public:
  virtual ~TKeptPool() = default;
  // Copies the kept data back unless the pool still holds it; true when it did.
  virtual bool PutBack() = 0;
};

namespace {

template <typename T>
bool SameBytes(const T& A, const T& B) {
  return std::memcmp(&A, &B, sizeof(T)) == 0;
}

// A phonebook's entries in their order, which among equal names is the order
// the lists show and the next save writes.
struct TPhonebookData {
  bool Changed;
  std::vector<TPBEntry> Entries;

  static TPhonebookData Of(const TQVDP_PHONEBOOK& Pool) { return {Pool.FChanged, Pool.FEntries}; }
  bool operator==(const TPhonebookData& Other) const {
    if (Changed != Other.Changed || Entries.size() != Other.Entries.size()) return false;
    for (size_t I = 0; I < Entries.size(); ++I)
      if (!SameBytes(Entries[I], Other.Entries[I])) return false;
    return true;
  }
  void PutInto(TQVDP_PHONEBOOK& Pool) const {
    Pool.FChanged = Changed;
    Pool.FEntries = Entries;
  }
};

// The 24 slots with the marks that a write of changes goes by.
struct TPicturesData {
  bool Changed;
  std::array<bool, PictureSlots> SlotChanged;
  std::array<std::optional<TBitmap>, PictureSlots> Pictures;

  static TPicturesData Of(const TQVDP_PICTURES& Pool) {
    TPicturesData Data{Pool.FChanged, Pool.FSlotChanged, {}};
    for (int Slot = 0; Slot < PictureSlots; ++Slot)
      if (Pool.FPictures[Slot]) Data.Pictures[Slot] = *Pool.FPictures[Slot];
    return Data;
  }
  bool operator==(const TPicturesData& Other) const {
    return Changed == Other.Changed && SlotChanged == Other.SlotChanged && Pictures == Other.Pictures;
  }
  void PutInto(TQVDP_PICTURES& Pool) const {
    Pool.FChanged = Changed;
    Pool.FSlotChanged = SlotChanged;
    for (int Slot = 0; Slot < PictureSlots; ++Slot)
      Pool.FPictures[Slot] = Pictures[Slot] ? std::make_unique<TBitmap>(*Pictures[Slot]) : nullptr;
  }
};

// The four blocks the data file stores; the values waiting for a live send
// are no data of the phone's.
struct TConfigData {
  bool Changed;
  char SimPin[SimPinSize];
  char Texts[TextSlotCount][TextSlotSize];
  char Text[TextSlotSize];
  TPhoneSettings Settings;

  static TConfigData Of(const TQVDP_CONFIG& Pool) {
    TConfigData Data{Pool.FChanged, {}, {}, {}, Pool.FSettings};
    std::memcpy(Data.SimPin, Pool.FSimPin, sizeof(Data.SimPin));
    std::memcpy(Data.Texts, Pool.FTexts, sizeof(Data.Texts));
    std::memcpy(Data.Text, Pool.FText, sizeof(Data.Text));
    return Data;
  }
  bool operator==(const TConfigData& Other) const {
    return Changed == Other.Changed && SameBytes(SimPin, Other.SimPin) && SameBytes(Texts, Other.Texts) &&
           SameBytes(Text, Other.Text) && SameBytes(Settings, Other.Settings);
  }
  void PutInto(TQVDP_CONFIG& Pool) const {
    Pool.FChanged = Changed;
    std::memcpy(Pool.FSimPin, SimPin, sizeof(SimPin));
    std::memcpy(Pool.FTexts, Texts, sizeof(Texts));
    std::memcpy(Pool.FText, Text, sizeof(Text));
    Pool.FSettings = Settings;
  }
};

// A language or ring-tone image, all of it; its lists follow from it.
struct TImageData {
  bool Changed;
  std::vector<uint8_t> Image;

  static TImageData Of(const TQVDP_IMAGEPOOL& Pool) { return {Pool.FChanged, Pool.FImage}; }
  bool operator==(const TImageData& Other) const { return Changed == Other.Changed && Image == Other.Image; }
  void PutInto(TQVDP_IMAGEPOOL& Pool) const {
    Pool.FChanged = Changed;
    Pool.FImage = Image;
    Pool.ParseImage();
  }
};

template <typename TPool, typename TData>
class TKept final : public TKeptPool {
 public:
  explicit TKept(TQV_DATAPOOL* Pool) : FPool(*static_cast<TPool*>(Pool)), FData(TData::Of(FPool)) {}
  bool PutBack() override {
    if (TData::Of(FPool) == FData) return false;
    FData.PutInto(FPool);
    return true;
  }

 private:
  TPool& FPool;
  const TData FData;
};

}  // namespace

TPoolSnapshot::TPoolSnapshot(TQVDP_ALL& Pool) : FPool(Pool), FHeader(Pool.FHeader) {
  FKept[piPhonebook1] = std::make_unique<TKept<TQVDP_PHONEBOOK, TPhonebookData>>(Pool.Pools(piPhonebook1));
  FKept[piPhonebook2] = std::make_unique<TKept<TQVDP_PHONEBOOK, TPhonebookData>>(Pool.Pools(piPhonebook2));
  FKept[piPictures] = std::make_unique<TKept<TQVDP_PICTURES, TPicturesData>>(Pool.Pools(piPictures));
  FKept[piConfig] = std::make_unique<TKept<TQVDP_CONFIG, TConfigData>>(Pool.Pools(piConfig));
  FKept[piLanguage] = std::make_unique<TKept<TQVDP_IMAGEPOOL, TImageData>>(Pool.Pools(piLanguage));
  FKept[piRingtones] = std::make_unique<TKept<TQVDP_IMAGEPOOL, TImageData>>(Pool.Pools(piRingtones));
}

TPoolSnapshot::~TPoolSnapshot() = default;

bool TPoolSnapshot::Restore() {
  FPool.FHeader = FHeader;
  bool PutBack = false;
  for (const auto& Kept : FKept) PutBack = Kept->PutBack() || PutBack;
  return PutBack;
}
