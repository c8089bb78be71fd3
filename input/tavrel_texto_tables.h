/*
 * Describes the input text once, as X-macro tables that other headers expand with macros of their
 * own. The tables hold the six records with their kind, accessor identifier, template name and
 * two-character type; each record's fields in column order with their widths; and the groups that
 * are not records, which nest the records. The order of the record list sets the order of
 * RecordKind, and kRecordTypes and RecordKindOf index by that order, so a record's place in the
 * list ties its kind to its type. A field's first column is the sum of the widths before it: in
 * CABECERA, "cp" follows "tr" (2) and "teg" (1), so PlaceOf gives index 2, column 3, width 2, and
 * changing one width moves every later field of that record.
 */
#pragma once

// The layout of the input text, each record and group described once. The template commands,
// the accessor classes and the record grammar (record_grammar.h) are all generated from these
// tables.

#include <string_view>

namespace TAVRELTEXTO::names {

// Template names of the groups that are not records: node names and lookup keys of the parsed
// tree.
inline constexpr std::u16string_view kRoot = u"Root";
// Five groups share this name, Split_once to Split_once5. The naming rule turns "Split once" into
// Split_once and numbers the second to fifth occurrences in template order, which is where the
// class digits come from. Lookups go by this key, and they are unambiguous because no group has
// more than one child of this name. Split_once holds CABECERA and Split_once2, Split_once2 holds
// Repeated_split and COLA, Split_once3 holds MOVIMIENTO and Split_once4, and Split_once4 holds
// SITUACI_N_FINAL and Split_once5.
inline constexpr std::u16string_view kSplitOnce = u"Split once";
// The key of the one group between Split_once2 and the blocks. Its only child is Split_once3, so
// its GetSplit_once3Count gives how many Split_once3 nodes the tree holds under it. GetSplit_once3
// fetches one by index from 0, and gives the null node for a negative index or one past the last.
inline constexpr std::u16string_view kRepeatedSplit = u"Repeated split";

}  // namespace TAVRELTEXTO::names

// The six records, in template order. RECORD(kind, identifier, name, type): the record's kind
// (RecordKind::kind), the identifier of its accessor class C<identifier>Type, its template name
// (the node name and lookup key of each record in a parsed tree) and its type, the first two
// characters of its line. Its fields are TAVRELTEXTO_FIELDS_<identifier>.
#define TAVRELTEXTO_RECORDS(RECORD)                                                    \
  RECORD(kCabecera, CABECERA, u"CABECERA", "01")                                       \
  RECORD(kMovimiento, MOVIMIENTO, u"MOVIMIENTO", "41")                                 \
  RECORD(kSituacionFinal, SITUACI_N_FINAL, u"SITUACI\u00D3N FINAL", "46")              \
  RECORD(kComunidadesDeBienes, COMUNIDADES_DE_BIENES, u"COMUNIDADES DE BIENES", "47")  \
  RECORD(kSituacionesIniciales, SITUACIONES_INICIALES, u"SITUACIONES INICIALES", "49") \
  RECORD(kCola, COLA, u"COLA", "90")

// Fields of each record, in column order. FIELD(identifier, name, width) is a field read
// through the accessor class C<identifier>Type; PLAIN(name, width) is a field that only
// takes up its columns. The identifier follows the naming rule of the accessor classes
// (checked at compile time in tavrel_texto.cpp). A record's line is cut strictly by these
// widths: what stands beyond the last field is ignored, and fields past the end of a short line
// are empty.

// CABECERA: 23 fields, 136 characters.
#define TAVRELTEXTO_FIELDS_CABECERA(FIELD, PLAIN) \
  PLAIN(u"tr", 2)                                 \
  FIELD(teg, u"teg", 1)                           \
  FIELD(cp, u"cp", 2)                             \
  FIELD(Name1, u"1", 3)                           \
  FIELD(Name2, u"2", 1)                           \
  FIELD(cnot, u"cnot", 3)                         \
  FIELD(ngc, u"ngc", 27)                          \
  FIELD(fgfa, u"fgfa", 4)                         \
  FIELD(fgfm, u"fgfm", 2)                         \
  FIELD(fgfd, u"fgfd", 2)                         \
  FIELD(hgfh, u"hgfh", 2)                         \
  FIELD(hgfm, u"hgfm", 2)                         \
  FIELD(hgfs, u"hgfs", 2)                         \
  FIELD(tfi, u"tfi", 4)                           \
  FIELD(dcf, u"dcf", 39)                          \
  FIELD(nfi, u"nfi", 21)                          \
  PLAIN(u"ced", 3)                                \
  FIELD(fipa, u"fipa", 4)                         \
  FIELD(fipm, u"fipm", 2)                         \
  FIELD(fipd, u"fipd", 2)                         \
  FIELD(ffpa, u"ffpa", 4)                         \
  FIELD(ffpm, u"ffpm", 2)                         \
  FIELD(ffpd, u"ffpd", 2)

// MOVIMIENTO: 83 fields, 671 characters.
#define TAVRELTEXTO_FIELDS_MOVIMIENTO(FIELD, PLAIN) \
  PLAIN(u"tr", 2)                                   \
  PLAIN(u"claveag", 21)                             \
  PLAIN(u"blanco", 5)                               \
  FIELD(cn, u"cn", 2)                               \
  FIELD(rc, u"rc", 20)                              \
  FIELD(cpine, u"cpine", 2)                         \
  FIELD(np, u"np", 25)                              \
  PLAIN(u"blanco 2", 3)                             \
  FIELD(cmine, u"cmine", 3)                         \
  FIELD(nm, u"nm", 40)                              \
  FIELD(nem, u"nem", 30)                            \
  PLAIN(u"blanco3", 5)                              \
  FIELD(tv, u"tv", 5)                               \
  FIELD(nv, u"nv", 25)                              \
  FIELD(pnp, u"pnp", 4)                             \
  FIELD(pl, u"pl", 1)                               \
  FIELD(snp, u"snp", 4)                             \
  FIELD(sl, u"sl", 1)                               \
  FIELD(km, u"km", 5)                               \
  FIELD(bq, u"bq", 4)                               \
  FIELD(es, u"es", 2)                               \
  FIELD(pl__1_, u"pl (1)", 3)                       \
  FIELD(pu, u"pu", 3)                               \
  FIELD(dne, u"dne", 25)                            \
  FIELD(dp, u"dp", 5)                               \
  PLAIN(u"blanco4", 7)                              \
  FIELD(cpol, u"cpol", 3)                           \
  FIELD(cpar, u"cpar", 5)                           \
  FIELD(npar, u"npar", 30)                          \
  PLAIN(u"mod", 1)                                  \
  FIELD(tmov, u"tmov", 2)                           \
  FIELD(ca, u"ca", 1)                               \
  FIELD(a40, u"a40", 1)                             \
  PLAIN(u"blanco5", 12)                             \
  FIELD(faa, u"faa", 4)                             \
  FIELD(fam, u"fam", 2)                             \
  FIELD(fad, u"fad", 2)                             \
  FIELD(ffma, u"ffma", 4)                           \
  FIELD(ffmm, u"ffmm", 2)                           \
  FIELD(ffmd, u"ffmd", 2)                           \
  FIELD(hfmh, u"hfmh", 2)                           \
  FIELD(hfmm, u"hfmm", 2)                           \
  FIELD(hfms, u"hfms", 2)                           \
  FIELD(cp__1_, u"cp (1)", 2)                       \
  FIELD(regp, u"regp", 3)                           \
  FIELD(sec, u"sec", 2)                             \
  FIELD(finca, u"finca", 6)                         \
  FIELD(sfinca, u"sfinca", 6)                       \
  FIELD(cp2, u"cp", 2)                              \
  FIELD(cpob, u"cpob", 4)                           \
  FIELD(cnot2, u"cnot", 3)                          \
  FIELD(a_o, u"a\u00F1o", 4)                        \
  FIELD(prot, u"prot", 6)                           \
  FIELD(pvd, u"pvd", 12)                            \
  FIELD(sup, u"sup", 10)                            \
  FIELD(imp, u"imp", 1)                             \
  FIELD(con, u"con", 8)                             \
  FIELD(ciu, u"ciu", 2)                             \
  FIELD(tcons, u"tcons", 1)                         \
  FIELD(tnfr, u"tnfr", 1)                           \
  FIELD(nifd, u"nifd", 9)                           \
  FIELD(nom, u"nom", 60)                            \
  FIELD(cpine__1_, u"cpine (1)", 2)                 \
  FIELD(np__1_, u"np (1)", 25)                      \
  PLAIN(u"blanco6", 3)                              \
  FIELD(cmine__1_, u"cmine (1)", 3)                 \
  FIELD(nm__1_, u"nm (1)", 40)                      \
  FIELD(nem__1_, u"nem (1)", 30)                    \
  PLAIN(u"blanco7", 5)                              \
  FIELD(tvia, u"tvia", 5)                           \
  FIELD(nv__1_, u"nv (1)", 25)                      \
  FIELD(pnp__1_, u"pnp (1)", 4)                     \
  FIELD(pl__2_, u"pl (2)", 1)                       \
  FIELD(snp__1_, u"snp (1)", 4)                     \
  FIELD(sl__1_, u"sl (1)", 1)                       \
  FIELD(km__1_, u"km (1)", 5)                       \
  FIELD(bq__1_, u"bq (1)", 4)                       \
  FIELD(es__1_, u"es (1)", 2)                       \
  FIELD(pl__3_, u"pl (3)", 3)                       \
  FIELD(pta, u"pta", 3)                             \
  FIELD(dne__1_, u"dne (1)", 25)                    \
  FIELD(dp__1_, u"dp (1)", 5)                       \
  FIELD(ac, u"ac", 5)

// SITUACIÓN FINAL: 35 fields, 368 characters.
#define TAVRELTEXTO_FIELDS_SITUACI_N_FINAL(FIELD, PLAIN) \
  PLAIN(u"tr", 2)                                        \
  PLAIN(u"cag", 21)                                      \
  PLAIN(u"blanco", 5)                                    \
  PLAIN(u"cn", 2)                                        \
  PLAIN(u"rc", 20)                                       \
  FIELD(cder, u"cder", 2)                                \
  FIELD(pct, u"pct", 5)                                  \
  FIELD(od, u"od", 3)                                    \
  FIELD(nif, u"nif", 9)                                  \
  FIELD(nom2, u"nom", 60)                                \
  FIELD(anif, u"anif", 1)                                \
  FIELD(cpine2, u"cpine", 2)                             \
  FIELD(np2, u"np", 25)                                  \
  PLAIN(u"blanco2", 3)                                   \
  FIELD(cmine2, u"cmine", 3)                             \
  FIELD(nm2, u"nm", 40)                                  \
  FIELD(nem2, u"nem", 30)                                \
  PLAIN(u"blanco3", 5)                                   \
  FIELD(tv2, u"tv", 5)                                   \
  FIELD(nv2, u"nv", 25)                                  \
  FIELD(pnp2, u"pnp", 4)                                 \
  FIELD(pl2, u"pl", 1)                                   \
  FIELD(snp2, u"snp", 4)                                 \
  FIELD(sl2, u"sl", 1)                                   \
  FIELD(km2, u"km", 5)                                   \
  FIELD(bq2, u"bq", 4)                                   \
  FIELD(es2, u"es", 2)                                   \
  FIELD(pl__1_2, u"pl (1)", 3)                           \
  FIELD(pt, u"pt", 3)                                    \
  FIELD(dne2, u"dne", 25)                                \
  FIELD(dpos, u"dpos", 5)                                \
  FIELD(ac2, u"ac", 5)                                   \
  FIELD(nifcy, u"nifcy", 9)                              \
  FIELD(nifcb, u"nifcb", 9)                              \
  FIELD(ct, u"ct", 20)

// COMUNIDADES DE BIENES: 28 fields, 319 characters.
#define TAVRELTEXTO_FIELDS_COMUNIDADES_DE_BIENES(FIELD, PLAIN) \
  PLAIN(u"tr", 2)                                              \
  PLAIN(u"cag", 21)                                            \
  PLAIN(u"blanco", 5)                                          \
  PLAIN(u"cn", 2)                                              \
  PLAIN(u"rc", 20)                                             \
  FIELD(nif2, u"nif", 9)                                       \
  FIELD(denom, u"denom", 60)                                   \
  FIELD(cpine3, u"cpine", 2)                                   \
  FIELD(np3, u"np", 25)                                        \
  PLAIN(u"blanco (1)", 3)                                      \
  FIELD(cmine3, u"cmine", 3)                                   \
  FIELD(nmun, u"nmun", 40)                                     \
  FIELD(nem3, u"nem", 30)                                      \
  PLAIN(u"blanco (2)", 5)                                      \
  FIELD(tv3, u"tv", 5)                                         \
  FIELD(nv3, u"nv", 25)                                        \
  FIELD(pnp3, u"pnp", 4)                                       \
  FIELD(pl3, u"pl", 1)                                         \
  FIELD(snp3, u"snp", 4)                                       \
  FIELD(sl3, u"sl", 1)                                         \
  FIELD(km3, u"km", 5)                                         \
  FIELD(bq3, u"bq", 4)                                         \
  FIELD(es3, u"es", 2)                                         \
  FIELD(pl__1_3, u"pl (1)", 3)                                 \
  FIELD(pt2, u"pt", 3)                                         \
  FIELD(dne3, u"dne", 25)                                      \
  FIELD(dpos2, u"dpos", 5)                                     \
  FIELD(ac3, u"ac", 5)

// SITUACIONES INICIALES: 10 fields, 127 characters.
#define TAVRELTEXTO_FIELDS_SITUACIONES_INICIALES(FIELD, PLAIN) \
  PLAIN(u"tr", 2)                                              \
  PLAIN(u"cag", 21)                                            \
  PLAIN(u"blanco", 5)                                          \
  PLAIN(u"cn", 2)                                              \
  PLAIN(u"rc", 20)                                             \
  FIELD(cder2, u"cder", 2)                                     \
  FIELD(pct2, u"pct", 5)                                       \
  FIELD(nif3, u"nif", 9)                                       \
  FIELD(nom3, u"nom", 60)                                      \
  FIELD(anif2, u"anif", 1)

// COLA: 5 fields, 30 characters.
#define TAVRELTEXTO_FIELDS_COLA(FIELD, PLAIN) \
  PLAIN(u"tr", 2)                             \
  FIELD(n41, u"n41", 7)                       \
  PLAIN(u"n46", 7)                            \
  PLAIN(u"n47", 7)                            \
  PLAIN(u"n49", 7)

// For the PLAIN entries of a table read as a list of accessors: fields that have none.
#define TAVRELTEXTO_NO_ACCESSOR(name, width)

// The groups of the template that are not records, with accessor classes.
// GROUP(identifier, name, CHILDREN) gives the class C<identifier>Type for the group named `name`;
// CHILDREN(CHILD) calls CHILD(identifier) for every child group or record. Children come before
// the groups that hold them.
#define TAVRELTEXTO_SPLIT_ONCE5_CHILDREN(CHILD) \
  CHILD(COMUNIDADES_DE_BIENES) CHILD(SITUACIONES_INICIALES)
// The rest of a block after its movement. First come the final-situation records, which the
// template takes as the lines before the block's "@47#". Then Split_once5 holds the
// joint-ownership lines up to "\r\n@49#" and, after them, the initial-situation lines.
#define TAVRELTEXTO_SPLIT_ONCE4_CHILDREN(CHILD) CHILD(SITUACI_N_FINAL) CHILD(Split_once5)
// One block of the grammar: its movement record, the first line after a "@41#" marker, and then
// Split_once4 with everything the block holds after that line.
#define TAVRELTEXTO_SPLIT_ONCE3_CHILDREN(CHILD) CHILD(MOVIMIENTO) CHILD(Split_once4)
// Repeated_split holds nothing but blocks, so each Split_once3 below it stands for one movement
// and the records that follow it.
#define TAVRELTEXTO_REPEATED_SPLIT_CHILDREN(CHILD) CHILD(Split_once3)
// What follows the header: the blocks under Repeated_split, then the tail record COLA, which the
// template takes from the group file's last line.
#define TAVRELTEXTO_SPLIT_ONCE2_CHILDREN(CHILD) CHILD(Repeated_split) CHILD(COLA)
// A group file splits once into the header record, taken from its first line, and Split_once2,
// which holds everything after that line.
#define TAVRELTEXTO_SPLIT_ONCE_CHILDREN(CHILD) CHILD(CABECERA) CHILD(Split_once2)
// Root has the single child Split_once, so CRootType's GetSplit_onceCount and GetSplit_once are
// the only way down into a parsed tree from GetRootRecord.
#define TAVRELTEXTO_ROOT_CHILDREN(CHILD) CHILD(Split_once)

// Each group class defines GetX members that build and return its children's classes by value, so
// a child's class must already be declared and complete where the holding group is expanded. That
// is why Split_once5 comes first here and Root last. Record classes are all expanded before this
// list, so a record may sit under any group. The name column shows that template names alone
// cannot tell these groups apart, since five entries carry names::kSplitOnce: only the identifier,
// with its class C<identifier>Type, does.
#define TAVRELTEXTO_SPLIT_GROUPS(GROUP)                                             \
  GROUP(Split_once5, names::kSplitOnce, TAVRELTEXTO_SPLIT_ONCE5_CHILDREN)           \
  GROUP(Split_once4, names::kSplitOnce, TAVRELTEXTO_SPLIT_ONCE4_CHILDREN)           \
  GROUP(Split_once3, names::kSplitOnce, TAVRELTEXTO_SPLIT_ONCE3_CHILDREN)           \
  GROUP(Repeated_split, names::kRepeatedSplit, TAVRELTEXTO_REPEATED_SPLIT_CHILDREN) \
  GROUP(Split_once2, names::kSplitOnce, TAVRELTEXTO_SPLIT_ONCE2_CHILDREN)           \
  GROUP(Split_once, names::kSplitOnce, TAVRELTEXTO_SPLIT_ONCE_CHILDREN)             \
  GROUP(Root, names::kRoot, TAVRELTEXTO_ROOT_CHILDREN)
