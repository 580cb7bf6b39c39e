// The phonebook's order written out once more, step by step as the phonebook
// is described (name comparison, quicksort, the load's additions), without
// the pool's own code: the reference that the pool's sort and the data-file
// load are held against. Among equal upper-cased names the quicksort leaves
// an order of its own, so only a replay of every step gives the order a load
// must leave.
#pragma once

#include <cstddef>
#include <vector>

#include "pb_entry.h"

namespace phonebook_steps {

// The name's length: up to its first zero byte, at most the whole field.
inline size_t NameLength(const TPBEntry& Entry) {
  size_t Length = 0;
  while (Length < sizeof(Entry.Name) && Entry.Name[Length] != 0) ++Length;
  return Length;
}

// a to z upper-cased; every other byte, 128 and up included, stays.
inline unsigned char Upper(char Byte) {
  const auto C = static_cast<unsigned char>(Byte);
  return C >= 'a' && C <= 'z' ? static_cast<unsigned char>(C - ('a' - 'A')) : C;
}

// 1, 0 or -1: the upper-cased names as unsigned bytes, position by position;
// where one is a prefix of the other, the shorter first.
inline int Compare(const TPBEntry& A, const TPBEntry& B) {
  const size_t LengthA = NameLength(A), LengthB = NameLength(B);
  for (size_t i = 0; i < LengthA && i < LengthB; ++i)
    if (Upper(A.Name[i]) != Upper(B.Name[i])) return Upper(A.Name[i]) > Upper(B.Name[i]) ? 1 : -1;
  if (LengthA == LengthB) return 0;
  return LengthA > LengthB ? 1 : -1;
}

// Positions L to R: the pivot in the middle taken by value, the two scans and
// the swap until I passes J, the left part sorted the same way, then the
// right part in the same loop.
inline void Sort(std::vector<TPBEntry>& List, int L, int R) {
  for (;;) {
    int I = L, J = R;
    const TPBEntry P = List[static_cast<size_t>((L + R) / 2)];
    do {
      while (Compare(List[static_cast<size_t>(I)], P) < 0) I = I + 1;
      while (Compare(List[static_cast<size_t>(J)], P) > 0) J = J - 1;
      if (I <= J) {
        const TPBEntry Swapped = List[static_cast<size_t>(I)];
        List[static_cast<size_t>(I)] = List[static_cast<size_t>(J)];
        List[static_cast<size_t>(J)] = Swapped;
        I = I + 1;
        J = J - 1;
      }
    } while (I <= J);
    if (L < J) Sort(List, L, J);
    L = I;
    if (!(I < R)) return;
  }
}

inline void Sort(std::vector<TPBEntry>& List) {
  if (!List.empty()) Sort(List, 0, static_cast<int>(List.size()) - 1);
}

// Each entry added behind the others and the whole list sorted after it, as
// a phone read adds them.
inline std::vector<TPBEntry> Added(const std::vector<TPBEntry>& Entries) {
  std::vector<TPBEntry> List;
  for (const TPBEntry& Entry : Entries) {
    List.push_back(Entry);
    Sort(List);
  }
  return List;
}

// A data-file section's entries after the load: added one by one, then the
// list sorted once more.
inline std::vector<TPBEntry> Loaded(const std::vector<TPBEntry>& Entries) {
  std::vector<TPBEntry> List = Added(Entries);
  Sort(List);
  return List;
}

}  // namespace phonebook_steps
