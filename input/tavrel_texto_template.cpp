#include "input/tavrel_texto_template.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <utility>

#include "input/record_layouts.h"
#include "input/tavrel_texto_tables.h"
#include "text/flex_splitters.h"

namespace TAVRELTEXTO {
namespace {

using quelta::text::flex::CFlexCommandFLF;
using quelta::text::flex::CFlexCommandProject;
using quelta::text::flex::CFlexCommandSplitMultiple;
using quelta::text::flex::CFlexCommandSplitSingle;
using quelta::text::flex::CFlexCommandStore;
using quelta::text::flex::CFlexField;
using quelta::text::flex::CSplitAtDelimiter;
using quelta::text::flex::CSplitLines;

// Every field is stored as it stands in its columns but for trailing blanks; a field of
// blanks only keeps them.
constexpr CFlexCommandStore FieldStore(std::u16string_view name) {
  return CFlexCommandStore(name, CFlexCommandStore::kTrimTrailing, u" ");
}

template <std::size_t N, std::size_t... I>
constexpr std::array<CFlexCommandStore, N> MakeStores(const FieldLayout (&layout)[N],
                                                      std::index_sequence<I...>) {
  return {FieldStore(layout[I].name)...};
}

template <std::size_t N>
constexpr std::array<CFlexField, N> MakeFields(const std::array<CFlexCommandStore, N>& stores,
                                               const FieldLayout (&layout)[N]) {
  std::array<CFlexField, N> fields{};
  for (std::size_t i = 0; i < N; ++i)
    fields[i] = {&stores[i], layout[i].width, u' ', CFlexField::kAlignLeft, layout[i].name};
  return fields;
}

// One record of the template: each line of its range is one record, without its line end,
// cut into the fields of its table.
template <std::size_t N>
struct Record {
  constexpr Record(std::u16string_view name, const FieldLayout (&layout)[N])
      : lines(1, true),
        stores(MakeStores(layout, std::make_index_sequence<N>{})),
        fields(MakeFields(stores, layout)),
        command(name, lines, fields, false) {}

  CSplitLines lines;
  std::array<CFlexCommandStore, N> stores;
  std::array<CFlexField, N> fields;
  CFlexCommandFLF command;
};

template <std::size_t N>
Record(std::u16string_view, const FieldLayout (&)[N]) -> Record<N>;

#define TAVRELTEXTO_RECORD_COMMAND(kind, identifier, name, type) \
  constinit const Record k##identifier(name, k##identifier##Layout);
TAVRELTEXTO_RECORDS(TAVRELTEXTO_RECORD_COMMAND)
#undef TAVRELTEXTO_RECORD_COMMAND

constexpr std::int32_t kWholeRange = 0;  // per-line mode off

// Split E: joint-ownership records up to the initial-situation marker at the start of a line,
// initial-situation records after it.
constinit const CSplitAtDelimiter kAtInitialSituations(kInitialSituationsStart.Units(), false);
constinit const CFlexCommandSplitSingle kSplitE(names::kSplitOnce, kAtInitialSituations,
                                                &kCOMUNIDADES_DE_BIENES.command,
                                                &kSITUACIONES_INICIALES.command, kWholeRange);

// Split D: final-situation records up to the joint-ownership marker, the rest of the block
// after it.
constinit const CSplitAtDelimiter kAtJointOwnership(kJointOwnershipMarker.Units(), false);
constinit const CFlexCommandSplitSingle kSplitD(names::kSplitOnce, kAtJointOwnership,
                                                &kSITUACI_N_FINAL.command, &kSplitE, kWholeRange);

// Split C: the movement record is the first line of its block.
constinit const CSplitLines kBlockFirstLine(1, false);
constinit const CFlexCommandSplitSingle kSplitC(names::kSplitOnce, kBlockFirstLine,
                                                &kMOVIMIENTO.command, &kSplitD, kWholeRange);

// One "Repeated split" per block; a block starts after each movement marker.
constinit const CSplitAtDelimiter kAtMovement(kMovementMarker.Units(), false);
constinit const CFlexCommandSplitMultiple kBlocks(names::kRepeatedSplit, kAtMovement, &kSplitC,
                                                  kWholeRange);

// Split B: the last line is the tail record, everything before it the blocks.
constinit const CSplitLines kLastLine(-1, false);
constinit const CFlexCommandSplitSingle kSplitB(names::kSplitOnce, kLastLine, &kBlocks,
                                                &kCOLA.command, kWholeRange);

// Split A: the first line is the header record.
constinit const CSplitLines kFirstLine(1, false);
constinit const CFlexCommandSplitSingle kSplitA(names::kSplitOnce, kFirstLine, &kCABECERA.command,
                                                &kSplitB, kWholeRange);

constexpr std::int32_t kNoTabExpansion = 0;
constinit const CFlexCommandProject kRoot(names::kRoot, &kSplitA, kNoTabExpansion);

}  // namespace

const quelta::text::flex::CFlexCommand& GetTemplateRoot() {
  return kRoot;
}

const CFlexCommandFLF& GetRecordCommand(RecordKind kind) {
  static constexpr const CFlexCommandFLF* kCommands[] = {
#define TAVRELTEXTO_RECORD_COMMAND(kind, identifier, name, type) &k##identifier.command,
      TAVRELTEXTO_RECORDS(TAVRELTEXTO_RECORD_COMMAND)
#undef TAVRELTEXTO_RECORD_COMMAND
  };
  return *kCommands[static_cast<std::size_t>(kind)];
}

std::span<const CFlexCommandStore> GetRecordStores(RecordKind kind) {
  switch (kind) {
#define TAVRELTEXTO_RECORD_STORES(kind, identifier, name, type) \
  case RecordKind::kind:                                        \
    return k##identifier.stores;
    TAVRELTEXTO_RECORDS(TAVRELTEXTO_RECORD_STORES)
#undef TAVRELTEXTO_RECORD_STORES
  }
  return {};
}

}  // namespace TAVRELTEXTO
