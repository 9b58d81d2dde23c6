// The input is a property-tree file. Whatever it gave is then printed, saved and read again.
#include <functional>

#include "framework/base/file.h"
#include "framework/base/heap.h"
#include "framework/runtime/property/property_tree.h"
#include "tests/fuzz/fuzzer.h"

namespace {

constexpr const char* kFile = "tree.dat";

class PropertyTreeFuzzer : public Fuzzer {
 public:
  /// A tree that is refused memory throws, by design, and a colon in a name is a whole list.
  PropertyTreeFuzzer() { SetHeapSize(kDefaultHardHeapLimit, kDefaultHardHeapLimit); }

 private:
  std::vector<std::string> Seeds() override {
    TPropertyTree tree;
    tree.SetLongProperty("score", 5);
    std::vector<std::string> seeds{Save(tree)};
    tree.SetFloatProperty("game:speed", 1.5F);
    tree.SetStringProperty("game:player:name", "Ada");
    tree.SetBlockProperty("game:map", platform::AsBytes("0123456789"));
    tree.SetPointerProperty("game:scene", nullptr);
    seeds.push_back(Save(tree));
    return seeds;
  }

  bool Read(std::string_view input) override {
    TPropertyTree tree;
    const bool accepted = Load(tree, input);
    FileMadeBy([&](TFile& file) { tree.Print(file, ""); });

    const std::string saved = Save(tree);
    TPropertyTree again;
    Check(Load(again, saved) || tree.GetList().GetNumElements() == 0, "a saved tree loads");
    return accepted;
  }

  bool Load(TPropertyTree& tree, std::string_view contents) {
    drives.Write(kFile, contents);
    TFile file(kFile);
    return tree.ReadTree(file) != 0;
  }

  std::string Save(const TPropertyTree& tree) {
    return FileMadeBy([&](TFile& file) { tree.WriteTree(file); });
  }

  std::string FileMadeBy(const std::function<void(TFile&)>& write) {
    drives.Write(kFile, "");
    TFile file(kFile, kF_None, kF_Write);
    write(file);
    return drives.Read(kFile);
  }
};

}  // namespace

std::unique_ptr<Fuzzer> MakeFuzzer() { return std::make_unique<PropertyTreeFuzzer>(); }
