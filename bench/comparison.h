// The figures that the program is held to. Each names ordinary benchmarks of this executable, and
// all of them end up in the one table that is printed after the run.
//
//   BENCHMARK(CopyBits);
//   BENCHMARK(Memcpy);
//   const Registered kCopy(Comparison{"CopyBits, 640 x 480", "CopyBits", "Memcpy", 1.5});
#pragma once

#include <string>
#include <utility>
#include <vector>

/// The time of `subject` may be at most `limit` times that of `reference`, both by their medians.
/// Benchmarks that report items processed are compared per item.
struct Comparison {
  std::string title;
  std::string subject;
  std::string reference;
  double limit;
};

/// The median of a benchmark's counter, whose name is its unit, may be at most `limit`.
struct Ceiling {
  std::string title;
  std::string subject;
  std::string counter;
  double limit;
};

/// Puts a figure into the table.
template <typename Figure>
struct Registered {
  explicit Registered(Figure figure) { All().push_back(std::move(figure)); }

  static std::vector<Figure>& All() {
    static std::vector<Figure> all;
    return all;
  }
};
