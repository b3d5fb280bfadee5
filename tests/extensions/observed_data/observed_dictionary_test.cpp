/*
 * Checks a dictionary that keeps its keys in insertion order and raises a record when entries are
 * added, removed or cleared. Recorder subscribes to OnDictionaryChange and stores the records; the
 * tests then drive the dictionary and compare the stored records through ExpectRecord. A Recorder
 * sees only what is raised after it was built, so its place among the calls decides what a test
 * observes. Set is the silent way to write: it changes or adds an entry without a record.
 */
#include "extensions/observed_data/observed_dictionary.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/errors.h"

namespace {

using Extensions::DictionaryChanges;
using Extensions::DictionaryChangeType;
using Extensions::ObservedDictionary;
using Dictionary = ObservedDictionary<std::u16string, int>;
using Pair = Dictionary::Pair;
using Pairs = std::vector<Pair>;

// The handler captures this, so a Recorder must stay where it was built: a copy or a move would
// leave the handler writing into the first object. It does not unsubscribe either, so the
// dictionary must not be changed once the recorder is gone.
struct Recorder {
    std::vector<DictionaryChanges<std::u16string, int>> records;
    explicit Recorder(Dictionary& dictionary) {
        dictionary.OnDictionaryChange.Add(
            [this](const DictionaryChanges<std::u16string, int>& c) { records.push_back(c); });
    }
};

// Pairs are compared in order, as vector equality does, so a record of several pairs has to list
// them in dictionary order.
void ExpectRecord(const DictionaryChanges<std::u16string, int>& record, DictionaryChangeType type,
                  const Pairs& added, const Pairs& removed) {
    EXPECT_EQ(record.ChangeType(), type);
    EXPECT_EQ(record.AddedItems(), added);
    EXPECT_EQ(record.RemovedItems(), removed);
}

TEST(ObservedDictionary, ReadsFollowInsertionOrder) {
    Dictionary dictionary;
    dictionary.Add(u"c", 3);
    dictionary.Add(Pair(u"a", 1));
    dictionary.Add(u"b", 2);
    EXPECT_EQ(dictionary.Count(), 3);
    EXPECT_FALSE(dictionary.IsReadOnly());
    EXPECT_EQ(dictionary.Keys(), (std::vector<std::u16string>{u"c", u"a", u"b"}));
    EXPECT_EQ(dictionary.Values(), (std::vector<int>{3, 1, 2}));
    EXPECT_EQ(Pairs(dictionary.begin(), dictionary.end()),
              (Pairs{{u"c", 3}, {u"a", 1}, {u"b", 2}}));
    EXPECT_TRUE(dictionary.ContainsKey(u"a"));
    EXPECT_FALSE(dictionary.ContainsKey(u"z"));
    EXPECT_TRUE(dictionary.Contains(Pair(u"a", 1)));
    // Contains compares the value as well: key a is there, but with 1, not 2.
    EXPECT_FALSE(dictionary.Contains(Pair(u"a", 2)));
    EXPECT_EQ(dictionary[u"b"], 2);

    int value = -1;
    EXPECT_TRUE(dictionary.TryGetValue(u"c", value));
    EXPECT_EQ(value, 3);
    // A failed lookup overwrites the output, so value goes from 3 to 0 instead of keeping the last
    // result.
    EXPECT_FALSE(dictionary.TryGetValue(u"z", value));
    EXPECT_EQ(value, 0);

    // Three pairs copied from index 1 fill slots 1 to 3 and leave slot 0 at its default. From
    // index 2 only two slots remain, which is an ArgumentException; index 5 lies beyond the size
    // of 4, which is the out-of-range error.
    Pairs target(4);
    dictionary.CopyTo(target, 1);
    EXPECT_EQ(target, (Pairs{{}, {u"c", 3}, {u"a", 1}, {u"b", 2}}));
    EXPECT_THROW(dictionary.CopyTo(target, 2), engine::ArgumentException);
    EXPECT_THROW(dictionary.CopyTo(target, 5), engine::ArgumentOutOfRangeException);
}

TEST(ObservedDictionary, AdditionsAndRemovalsRaiseTheirRecords) {
    Dictionary dictionary;
    std::vector<int> countsSeen;
    // Reads the dictionary from inside the handler, which shows whether the change is already made
    // when the event is raised.
    dictionary.OnDictionaryChange.Add([&](const DictionaryChanges<std::u16string, int>&) {
        countsSeen.push_back(dictionary.Count());
    });
    Recorder recorder(dictionary);
    dictionary.Add(u"a", 1);
    dictionary.Add(Pair(u"b", 2));
    dictionary.Add(u"c", 3);
    EXPECT_TRUE(dictionary.Remove(u"a"));
    EXPECT_TRUE(dictionary.Remove(Pair(u"b", 2)));
    dictionary.Add(u"a", 4);  // back in, now after c
    dictionary.Clear();

    const auto& r = recorder.records;
    ASSERT_EQ(r.size(), 7u);
    ExpectRecord(r[0], DictionaryChangeType::Insertion, {{u"a", 1}}, {});
    ExpectRecord(r[1], DictionaryChangeType::Insertion, {{u"b", 2}}, {});
    ExpectRecord(r[2], DictionaryChangeType::Insertion, {{u"c", 3}}, {});
    ExpectRecord(r[3], DictionaryChangeType::Deletion, {}, {{u"a", 1}});
    ExpectRecord(r[4], DictionaryChangeType::Deletion, {}, {{u"b", 2}});
    ExpectRecord(r[5], DictionaryChangeType::Insertion, {{u"a", 4}}, {});
    // Clear raises one record for both pairs, not one per pair.
    ExpectRecord(r[6], DictionaryChangeType::Deletion, {}, {{u"c", 3}, {u"a", 4}});
    // Three additions give 1, 2, 3, two removals 2 and 1, the new a makes 2 again and Clear 0. A
    // handler run before the change would have seen 0 first.
    EXPECT_EQ(countsSeen, (std::vector<int>{1, 2, 3, 2, 1, 2, 0}));
}

TEST(ObservedDictionary, QuietPathsRaiseNothing) {
    Dictionary dictionary;
    dictionary.Add(u"a", 1);
    Recorder recorder(dictionary);
    EXPECT_FALSE(dictionary.Remove(u"z"));
    EXPECT_FALSE(dictionary.Remove(Pair(u"a", 2)));  // the key holds another value
    EXPECT_FALSE(dictionary.Remove(Pair(u"z", 1)));
    dictionary.Set(u"a", 5);  // the indexer writes without a record
    // Set on an absent key adds it at the end, still without a record.
    dictionary.Set(u"n", 6);
    EXPECT_TRUE(recorder.records.empty());
    EXPECT_EQ(dictionary[u"a"], 5);
    EXPECT_EQ(dictionary.Keys(), (std::vector<std::u16string>{u"a", u"n"}));

    // EXPECT_THROW cannot check the message, so the exception is caught by hand; FAIL covers the
    // case in which nothing is thrown.
    try {
        dictionary.Add(u"a", 9);
        FAIL() << "expected the duplicate-key error";
    } catch (const engine::ArgumentException& e) {
        EXPECT_EQ(e.Message(), "An item with the same key has already been added. Key: a");
    }
    // The refused Add must leave the 5 written by Set in place.
    EXPECT_EQ(dictionary[u"a"], 5);
    EXPECT_TRUE(recorder.records.empty());

    try {
        (void)dictionary[u"missing"];
        FAIL() << "expected the missing-key error";
    } catch (const engine::KeyNotFoundException& e) {
        EXPECT_EQ(e.Message(), "The given key 'missing' was not present in the dictionary.");
    }
}

TEST(ObservedDictionary, ClearOfAnEmptyDictionaryStillRaises) {
    Dictionary dictionary;
    Recorder recorder(dictionary);
    dictionary.Clear();
    ASSERT_EQ(recorder.records.size(), 1u);
    // Both sides are empty, so a listener cannot assume that a Deletion names at least one pair.
    ExpectRecord(recorder.records[0], DictionaryChangeType::Deletion, {}, {});
}

TEST(ObservedDictionary, RecordsDoNotFollowLaterChanges) {
    Dictionary dictionary;
    Recorder recorder(dictionary);
    dictionary.Add(u"a", 1);
    dictionary.Set(u"a", 2);
    dictionary.Remove(u"a");
    ExpectRecord(recorder.records[0], DictionaryChangeType::Insertion, {{u"a", 1}}, {});
    // The record shows 2, the value held at the time of removal, while the earlier insertion
    // record keeps its 1.
    ExpectRecord(recorder.records[1], DictionaryChangeType::Deletion, {}, {{u"a", 2}});
}

TEST(ObservedDictionary, AMissingKeyIsAnArgumentError) {
    // A shared_ptr key can be null, which a u16string key cannot. The read ContainsKey refuses
    // null just as the two writes do.
    ObservedDictionary<std::shared_ptr<int>, int> dictionary;
    EXPECT_THROW(dictionary.Add(nullptr, 1), engine::ArgumentNullException);
    EXPECT_THROW(dictionary.ContainsKey(nullptr), engine::ArgumentNullException);
    EXPECT_THROW(dictionary.Remove(nullptr), engine::ArgumentNullException);
    EXPECT_EQ(dictionary.Count(), 0);
}

}  // namespace
