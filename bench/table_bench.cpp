// table_bench.cpp -- slot table fill and lookup time for 5,000 and 20,000 keys, integer and string
#include "core/table.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

// Milliseconds from a clock that never steps back; only the difference of two readings means
// anything.
static double benchNow()
{
    using namespace std::chrono;
    return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}

// Key i of n: ids 1 to n, or scattered over the int range.
static int benchKey(int i, int scattered)
{
    // The product wraps modulo 2^32, and as the multiplier is odd, different i give different
    // keys. For example, i = 0 gives -1640531535 and i = 1 gives 1013904226.
    return scattered ? (int)((unsigned)(i + 1) * 2654435761u) : i + 1;
}

// Milliseconds to add n keys, then find each; -1 when a key is not found.
static double benchIntKeys(int n, int scattered)
{
    GluiTable t;
    gluiTableInit(&t, 16, GLUI_TABLE_INTKEY);
    // Setting up and freeing the table stay outside the timing.
    double start = benchNow();
    for (int i = 0; i < n; i++)
        *(int *)gluiTableAdd(&t, benchKey(i, scattered)) = i;
    int found = 0;
    for (int i = 0; i < n; i++) {
        const int *element = (const int *)gluiTableFind(&t, benchKey(i, scattered));
        // The stored index is compared too, so finding another key's element counts as a miss.
        found += element && *element == i;
    }
    double elapsed = benchNow() - start;
    gluiTableFree(&t);
    return found == n ? elapsed : -1.0;
}

// The same measurement with string keys, checking only that each is found. names must hold at
// least n entries.
static double benchStrKeys(int n, const std::vector<std::string> &names)
{
    GluiTable t;
    gluiTableInit(&t, 16, GLUI_TABLE_STRKEY);
    double start = benchNow();
    for (int i = 0; i < n; i++)
        *(int *)gluiTableAdd(&t, names[i].c_str()) = i;
    int found = 0;
    for (int i = 0; i < n; i++)
        found += gluiTableFind(&t, names[i].c_str()) != nullptr;
    double elapsed = benchNow() - start;
    gluiTableFree(&t);
    return found == n ? elapsed : -1.0;
}

// The best run: other work on the machine only ever adds time.
template <typename F> static double benchBest(int runs, F f)
{
    std::vector<double> times;
    // Each call of f fills a new table. A failed run gives -1, which becomes the minimum and so
    // reaches main.
    for (int r = 0; r < runs; r++)
        times.push_back(f());
    return *std::min_element(times.begin(), times.end());
}

int main()
{
#ifndef __OPTIMIZE__
    printf("built without optimisation: configure with -DCMAKE_BUILD_TYPE=Release for figures that mean something\n");
#endif
    std::vector<std::string> names;
    // 7919 shares no factor with 20000, so each number from 0 to 19999 comes up once, out of
    // order: 0, 7919, 15838, 3757. The names are therefore distinct, and the smaller size uses the
    // first 5000.
    for (int i = 0; i < 20000; i++)
        names.push_back("layer_" + std::to_string(i * 7919 % 20000));
    const int sizes[] = { 5000, 20000 };
    double ints[2], scattered[2], strs[2];
    for (int s = 0; s < 2; s++) {
        ints[s] = benchBest(31, [&] { return benchIntKeys(sizes[s], 0); });
        scattered[s] = benchBest(31, [&] { return benchIntKeys(sizes[s], 1); });
        strs[s] = benchBest(31, [&] { return benchStrKeys(sizes[s], names); });
        // Checked before the next size and before the table is printed, so no ratio is built on a
        // -1.
        if (ints[s] < 0 || scattered[s] < 0 || strs[s] < 0) {
            printf("a key was not found at %d keys\n", sizes[s]);
            return 1;
        }
    }
    printf("best of 31 runs: add n keys, then find each\n");
    printf("%8s %14s %18s %16s\n", "keys", "ids 1..n ms", "scattered ints ms", "string keys ms");
    for (int s = 0; s < 2; s++)
        printf("%8d %14.3f %18.3f %16.3f\n", sizes[s], ints[s], scattered[s], strs[s]);
    printf("time(20000) / time(5000): ids %.2f, scattered ints %.2f, strings %.2f (linear is 4)\n",
           ints[1] / ints[0], scattered[1] / scattered[0], strs[1] / strs[0]);
    return 0;
}
