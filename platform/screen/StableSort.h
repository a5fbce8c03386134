// Sorting by an int key with equal keys kept in their order (as std::stable_sort does), but
// without the temporary buffer that std::stable_sort takes from the heap on every call: the
// (key, position) pairs and the sorted items go into storage the caller keeps from frame to
// frame. A list that is in order already is left as it is. Depends on the standard library.
#pragma once

#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

namespace zuno {

template <class T> struct SortStorage {
    std::vector<std::pair<int, std::size_t>> order;
    std::vector<T> sorted;
};

template <class T, class Key> void StableSortByKey(std::vector<T>& items, SortStorage<T>& storage, Key&& key) {
    if (std::is_sorted(items.begin(), items.end(), [&](const T& a, const T& b) { return key(a) < key(b); })) return;
    auto& order = storage.order;
    order.clear();
    for (std::size_t i = 0; i < items.size(); ++i) order.emplace_back(key(items[i]), i);
    std::sort(order.begin(), order.end());   // equal keys by position: the order they came in
    auto& sorted = storage.sorted;
    sorted.clear();
    for (const auto& entry : order) sorted.push_back(std::move(items[entry.second]));
    items.swap(sorted);
}

}  // namespace zuno
