/*
 * Exercises a list that raises a record through OnListChange after it has been changed, and fixes
 * what each operation reports. Recorder stores the records and ExpectRecord compares their type,
 * added items and removed items. Inserting reports added items, removing reports removed ones, and
 * a replacement through Set reports both. Calls that change nothing or fail on a bad index stay
 * silent, except that Clear raises even on an empty list.
 */
#include "extensions/observed_data/observed_list.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/errors.h"

namespace {

using Extensions::ListChanges;
using Extensions::ListChangeType;
using Extensions::ObservedList;
using Strings = std::vector<std::u16string>;

// Keeps every record raised, as a listener that stores them would.
struct Recorder {
    std::vector<ListChanges<std::u16string>> records;
    // The handler holds this, so the recorder must not be copied or moved, and the list must not
    // change after the recorder is gone.
    explicit Recorder(ObservedList<std::u16string>& list) {
        list.OnListChange.Add(
            [this](const ListChanges<std::u16string>& changes) { records.push_back(changes); });
    }
};

void ExpectRecord(const ListChanges<std::u16string>& record, ListChangeType type,
                  const Strings& added, const Strings& removed) {
    EXPECT_EQ(record.ChangeType(), type);
    EXPECT_EQ(record.AddedItems(), added);
    EXPECT_EQ(record.RemovedItems(), removed);
}

TEST(ObservedList, ReadingGoesStraightToTheList) {
    const Strings source{u"a", u"b", u"a"};
    ObservedList<std::u16string> list(source);
    EXPECT_EQ(list.Count(), 3);
    EXPECT_FALSE(list.IsReadOnly());
    EXPECT_TRUE(list.Contains(u"b"));
    EXPECT_FALSE(list.Contains(u"z"));
    // The item a stands at 0 and 2; the first match is returned, and -1 means no match.
    EXPECT_EQ(list.IndexOf(u"a"), 0);
    EXPECT_EQ(list.IndexOf(u"z"), -1);
    EXPECT_EQ(list[1], u"b");
    EXPECT_EQ(Strings(list.begin(), list.end()), source);
    EXPECT_EQ(list.ToArray(), source);

    // Three items copied from index 1 fill slots 1 to 3, and both ends keep their dash. From index
    // 3 only two slots remain, which is an ArgumentException, while a negative index is out of
    // range.
    Strings target(5, u"-");
    list.CopyTo(target, 1);
    EXPECT_EQ(target, (Strings{u"-", u"a", u"b", u"a", u"-"}));
    EXPECT_THROW(list.CopyTo(target, 3), engine::ArgumentException);
    EXPECT_THROW(list.CopyTo(target, -1), engine::ArgumentOutOfRangeException);

    // A single int in parentheses does not become an item: the list starts empty, and a negative
    // number is refused.
    EXPECT_EQ(ObservedList<int>(10).Count(), 0);
    EXPECT_THROW(ObservedList<int>(-1), engine::ArgumentOutOfRangeException);
}

TEST(ObservedList, EachChangeRaisesItsRecordAfterTheChange) {
    ObservedList<std::u16string> list;
    std::vector<int> countsSeen;
    list.OnListChange.Add(
        [&](const ListChanges<std::u16string>&) { countsSeen.push_back(list.Count()); });
    Recorder recorder(list);

    list.Add(u"a");
    list.Insert(0, u"b");
    // An index equal to the count is valid and appends: the list is b, a at this point, and c goes
    // to 2.
    list.Insert(2, u"c");
    // One call gives one record with three items, so the count seen by the handler jumps from 3 to
    // 6.
    list.AddRange(Strings{u"d", u"e", u"f"});
    EXPECT_TRUE(list.Remove(u"e"));
    list.RemoveAt(0);
    list.Set(0, u"z");
    // The list was b, a, c, d, e, f. Taking out e and then index 0 leaves a, c, d, f, and Set
    // turns a into z.
    EXPECT_EQ(list.ToArray(), (Strings{u"z", u"c", u"d", u"f"}));
    list.Clear();

    const auto& r = recorder.records;
    ASSERT_EQ(r.size(), 8u);
    ExpectRecord(r[0], ListChangeType::Insertion, {u"a"}, {});
    ExpectRecord(r[1], ListChangeType::Insertion, {u"b"}, {});
    ExpectRecord(r[2], ListChangeType::Insertion, {u"c"}, {});
    ExpectRecord(r[3], ListChangeType::Insertion, {u"d", u"e", u"f"}, {});
    ExpectRecord(r[4], ListChangeType::Deletion, {}, {u"e"});
    ExpectRecord(r[5], ListChangeType::Deletion, {}, {u"b"});
    ExpectRecord(r[6], ListChangeType::Change, {u"z"}, {u"a"});
    ExpectRecord(r[7], ListChangeType::Deletion, {}, {u"z", u"c", u"d", u"f"});
    // Set replaces without changing the size, hence the second 4.
    EXPECT_EQ(countsSeen, (std::vector<int>{1, 2, 3, 6, 5, 4, 4, 0}));
}

TEST(ObservedList, WritingAnEqualItemRaisesNothing) {
    ObservedList<std::u16string> list{u"a", u"b"};
    Recorder recorder(list);
    list.Set(0, u"a");
    EXPECT_TRUE(recorder.records.empty());
    list.Set(0, u"c");
    ASSERT_EQ(recorder.records.size(), 1u);
    ExpectRecord(recorder.records[0], ListChangeType::Change, {u"c"}, {u"a"});
}

TEST(ObservedList, NothingRemovedNothingRaisedButClearAlwaysRaises) {
    ObservedList<std::u16string> list;
    Recorder recorder(list);
    // Remove reports a missing item by returning false, not by throwing or by an empty record.
    EXPECT_FALSE(list.Remove(u"absent"));
    EXPECT_TRUE(recorder.records.empty());
    list.Clear();
    ASSERT_EQ(recorder.records.size(), 1u);
    ExpectRecord(recorder.records[0], ListChangeType::Deletion, {}, {});
}

TEST(ObservedList, BadIndicesFailAsThePlainListDoesAndRaiseNothing) {
    ObservedList<std::u16string> list{u"a"};
    Recorder recorder(list);
    EXPECT_THROW(list[1], engine::ArgumentOutOfRangeException);
    EXPECT_THROW(list.Set(-1, u"x"), engine::ArgumentOutOfRangeException);
    EXPECT_THROW(list.RemoveAt(1), engine::ArgumentOutOfRangeException);
    // With one item, index 1 would still be a valid place to insert, though not to read or remove,
    // so Insert needs 2 to fail.
    EXPECT_THROW(list.Insert(2, u"x"), engine::ArgumentOutOfRangeException);
    EXPECT_TRUE(recorder.records.empty());
    EXPECT_EQ(list.ToArray(), Strings{u"a"});
}

TEST(ObservedList, RecordsKeepTheirOwnCopies) {
    ObservedList<std::u16string> list;
    Recorder recorder(list);
    Strings range{u"a", u"b"};
    list.AddRange(range);
    // First the caller's vector changes, then the list itself. Neither may show in the stored
    // record, which still has to hold a and b.
    range.push_back(u"c");
    list.Set(0, u"x");
    list.Clear();
    ExpectRecord(recorder.records[0], ListChangeType::Insertion, {u"a", u"b"}, {});

    Strings added{u"p"};
    ListChanges<std::u16string> record(ListChangeType::Insertion, added, {});
    // The same holds for a record built directly: growing the source vector afterwards leaves it
    // with p alone.
    added.push_back(u"q");
    EXPECT_EQ(record.AddedItems(), Strings{u"p"});
}

TEST(ObservedList, AddingTheListToItselfDoublesIt) {
    ObservedList<std::u16string> list{u"a", u"b"};
    Recorder recorder(list);
    // The source is the list being grown, so its items have to be fixed before appending; walking
    // it while it grows could use invalid iterators or not end. The record names the two added
    // items, not the four now present.
    list.AddRange(list);
    EXPECT_EQ(list.ToArray(), (Strings{u"a", u"b", u"a", u"b"}));
    ExpectRecord(recorder.records.at(0), ListChangeType::Insertion, {u"a", u"b"}, {});
}

TEST(ObservedList, MissingItemsAreFoundAndCompared) {
    using Ptr = std::shared_ptr<int>;
    ObservedList<Ptr> list{nullptr, std::make_shared<int>(1)};
    int raised = 0;
    list.OnListChange.Add([&](const ListChanges<Ptr>&) { ++raised; });
    EXPECT_EQ(list.IndexOf(nullptr), 0);
    // Items are compared by what they point to: this is a new pointer, yet it matches the stored
    // 1. The == of shared_ptr compares addresses and would not find it.
    EXPECT_EQ(list.IndexOf(std::make_shared<int>(1)), 1);
    list.Set(0, nullptr);  // missing over missing: equal
    EXPECT_EQ(raised, 0);
    list.Set(0, std::make_shared<int>(2));  // over a missing item: a change, not a failure
    EXPECT_EQ(raised, 1);
    EXPECT_TRUE(list.Remove(std::make_shared<int>(2)));
    EXPECT_EQ(raised, 2);
}

TEST(ObservedList, AHandlersExceptionReachesTheCallerAfterTheChange) {
    ObservedList<std::u16string> list;
    const std::runtime_error failure("listener");
    list.OnListChange.Add([&failure](const ListChanges<std::u16string>&) { throw failure; });
    // The exception passes through Add without undoing the insertion, so a caller that catches it
    // must not add the item again.
    EXPECT_THROW(list.Add(u"a"), std::runtime_error);
    EXPECT_EQ(list.Count(), 1);
}

}  // namespace
