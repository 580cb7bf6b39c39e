// The load's order: each entry added with a sort after it, then one more
// sort, as the phone reads add entries.
//
// A list out of order of up to MaxReplayed entries is loaded by doing exactly
// that, over numbers that compare as the entries' names do: a few
// milliseconds for a thousand entries, far more than a phonebook holds (50
// and 200). The cost grows with the square of the count, so a list in order,
// which is what the program writes, takes a shortcut.
//
// Over a list that is already in order, the quicksort moves entries only
// within runs of equal names, and what it does to a run depends on nothing but
// the run's length: the first pivot that falls into a run finds the run whole
// (the scans stop at its first and last entry), reverses it and splits it in
// its middle, and each half is then a whole run of the part it lies in. The
// positions around the run only decide when that happens, not what happens.
//
// Every file the program writes holds its entries in order, so each addition
// puts the new entry behind all others, the list is in order at every sort,
// and each run is reordered on its own: by the sorts while its own entries
// are added, then by one fixed reordering for every later addition and for
// the final sort. A list without equal names has one order whatever the sort
// does. The shortcut leaves exactly the order of every sort, at any length;
// only a run's own order is built by replaying the run's sorts.
//
// Two kinds of list the program never writes are too long for either: one out
// of order with more than MaxReplayed entries, and one with a run of more
// than MaxReplayed equal names. Sorting them after every entry would freeze
// the program for seconds to minutes, so they are sorted once, stably: every
// name lands where the steps put it, and equal names keep the order of the
// file.
#include "pb_load_order.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <numeric>

#include "pb_sort.h"

namespace {

bool Before(const TPBEntry& A, const TPBEntry& B) { return CompareEntries(A, B) < 0; }
bool SameName(const TPBEntry& A, const TPBEntry& B) { return CompareEntries(A, B) == 0; }
// Positions in a run of equal names compare equal, as their entries do.
int AllEqual(int32_t, int32_t) { return 0; }

// The most entries whose sorts are replayed, a whole list out of order or one
// run of equal names in a list in order: far above the 50 and 200 entries a
// phonebook holds.
constexpr std::ptrdiff_t MaxReplayed = 1000;

// Items added one by one behind the others, the whole list sorted after each.
template <typename T, typename TCompare>
std::vector<T> AddedOneByOne(const std::vector<T>& Items, const TCompare& Compare) {
  std::vector<T> List;
  List.reserve(Items.size());
  for (const T& Item : Items) {
    List.push_back(Item);
    PhonebookSort(List, Compare);
  }
  return List;
}

// The run of Count entries after each has been added with a sort of the run
// after it: Run[p] is the number (in file order) of the entry at position p.
std::vector<int32_t> BuiltRun(int32_t Count) {
  std::vector<int32_t> Numbers(static_cast<size_t>(Count));
  std::iota(Numbers.begin(), Numbers.end(), 0);
  return AddedOneByOne(Numbers, AllEqual);
}

// Run after Times more sorts. One sort takes position Step[p] to position p;
// along each cycle of Step, Times sorts move every entry Times places on.
void SortRunTimes(std::vector<int32_t>& Run, uint64_t Times) {
  std::vector<int32_t> Step(Run.size());
  std::iota(Step.begin(), Step.end(), 0);
  PhonebookSort(Step, AllEqual);
  std::vector<int32_t> Result(Run.size());
  std::vector<bool> Seen(Run.size(), false);
  std::vector<int32_t> Cycle;
  for (size_t Start = 0; Start < Run.size(); ++Start) {
    if (Seen[Start]) continue;
    Cycle.clear();
    for (auto p = static_cast<int32_t>(Start); !Seen[static_cast<size_t>(p)]; p = Step[static_cast<size_t>(p)]) {
      Seen[static_cast<size_t>(p)] = true;
      Cycle.push_back(p);
    }
    const uint64_t Shift = Times % Cycle.size();
    for (size_t i = 0; i < Cycle.size(); ++i)
      Result[static_cast<size_t>(Cycle[i])] = Run[static_cast<size_t>(Cycle[(i + Shift) % Cycle.size()])];
  }
  Run = std::move(Result);
}

// Each entry's place among the list's distinct upper-cased names. The sort's
// steps depend on nothing but how entries compare, and these numbers compare
// the same way as their entries' names at a fraction of the cost.
std::vector<int32_t> NameRanks(const std::vector<TPBEntry>& Entries) {
  std::vector<int32_t> ByName(Entries.size());
  std::iota(ByName.begin(), ByName.end(), 0);
  std::sort(ByName.begin(), ByName.end(), [&Entries](int32_t A, int32_t B) { return Before(Entries[A], Entries[B]); });
  std::vector<int32_t> Ranks(Entries.size());
  int32_t Rank = 0;
  for (size_t i = 0; i < ByName.size(); ++i) {
    if (i > 0 && Before(Entries[ByName[i - 1]], Entries[ByName[i]])) ++Rank;
    Ranks[ByName[i]] = Rank;
  }
  return Ranks;
}

// Every step itself, each addition's sort and the final one, run over the
// entries' numbers in file order.
std::vector<TPBEntry> Replayed(const std::vector<TPBEntry>& Entries) {
  const std::vector<int32_t> Ranks = NameRanks(Entries);
  const auto ByName = [&Ranks](int32_t A, int32_t B) { return (Ranks[A] > Ranks[B]) - (Ranks[A] < Ranks[B]); };
  std::vector<int32_t> Numbers(Entries.size());
  std::iota(Numbers.begin(), Numbers.end(), 0);
  std::vector<int32_t> Order = AddedOneByOne(Numbers, ByName);
  PhonebookSort(Order, ByName);
  std::vector<TPBEntry> Result;
  Result.reserve(Entries.size());
  for (const int32_t i : Order) Result.push_back(Entries[static_cast<size_t>(i)]);
  return Result;
}

std::vector<TPBEntry> SortedOnce(std::vector<TPBEntry> Entries) {
  std::stable_sort(Entries.begin(), Entries.end(), Before);
  return Entries;
}

// A list in order, run by run (see above).
std::vector<TPBEntry> ShortcutInOrder(std::vector<TPBEntry> Entries) {
  std::vector<TPBEntry> Result;
  Result.reserve(Entries.size());
  for (auto First = Entries.begin(); First != Entries.end();) {
    const auto End = std::find_if(First, Entries.end(), [&First](const TPBEntry& E) { return !SameName(*First, E); });
    if (End - First > MaxReplayed) return SortedOnce(std::move(Entries));
    const auto Count = static_cast<int32_t>(End - First);
    std::vector<int32_t> Run = BuiltRun(Count);
    // Every entry behind the run is one more sort, and the load sorts once at the end.
    SortRunTimes(Run, static_cast<uint64_t>(Entries.end() - End) + 1);
    for (const int32_t i : Run) Result.push_back(First[i]);
    First = End;
  }
  return Result;
}

}  // namespace

std::vector<TPBEntry> LoadedOrder(std::vector<TPBEntry> Entries) {
  if (std::is_sorted(Entries.begin(), Entries.end(), Before)) return ShortcutInOrder(std::move(Entries));
  if (static_cast<std::ptrdiff_t>(Entries.size()) <= MaxReplayed) return Replayed(Entries);
  return SortedOnce(std::move(Entries));
}
