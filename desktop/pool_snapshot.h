// TPoolSnapshot: what every pool holds, change marks included, kept aside in
// memory so that it can be put back exactly as it was.
//
// A read from the phone that fails part way leaves the pools holding what it
// got so far, marked as changed; saved at close or written as "changed only",
// that half-read data would replace the user's local copy and cut down the
// phone's. A data file that breaks after its first sections has replaced
// those pools in the same way. The main window keeps a snapshot over such a
// read and over an import instead.
//
// The pools' own data is kept, not their data-file sections: a phonebook's
// section puts equal names in the order its load leaves, which need not be
// the order the session showed, and a language image's section carries only
// the bytes its Length covers.
#pragma once

#include <array>
#include <memory>

#include "qvdp_all.h"

class TKeptPool;

class TPoolSnapshot {
 public:
  // Takes the snapshot of Pool, which must outlive it.
  explicit TPoolSnapshot(TQVDP_ALL& Pool);
  ~TPoolSnapshot();
  TPoolSnapshot(const TPoolSnapshot&) = delete;
  TPoolSnapshot& operator=(const TPoolSnapshot&) = delete;

  // Puts back every pool that no longer holds what it held when the snapshot
  // was taken; a pool that does is left alone. Nothing is announced: a
  // failed read or load announces nothing either, so the lists still show
  // what is put back. ErrorText keeps the failure's text. True when some
  // pool was put back.
  bool Restore();

 private:
  TQVDP_ALL& FPool;
  TDataFileHeader FHeader;
  std::array<std::unique_ptr<TKeptPool>, PoolCount> FKept;
};
