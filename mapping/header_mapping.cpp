// The header element "cab": the issuing entity, the file's own data and its period, from the
// header record, and the number of movements from the tail record.

#include "mapping/mapping.h"
#include "mapping/rule_forms.h"
#include "mapping/walk.h"

namespace trevanto {
namespace {

using namespace rules;
using quelta::CSchemaString;
using TAVRELTEXTO::CCABECERAType;
using TAVRELTEXTO::CCOLAType;
using TAVRELTEXTO::TAVRELTEXTODocument;

#define HEADER(X) TREVANTO_FIELD(CCABECERAType, X)

// Entity kinds in "teg": a registry, a notary, a group of notaries.
const CSchemaString kRegistry(u"R");
const CSchemaString kNotary(u"N");
const CSchemaString kGroup(u"G");

// Written before the file description in "dfi", which holds 39 characters at most.
const CSchemaString kVersionTag(u"{QOR_TV_05/03/2007}");
constexpr double kDescriptionElementLength = 39;

// Runs `body` for each occurrence of field "1" and of "teg" in which "teg" names an entity of
// the given kind, never a group.
template <class Body>
void ForEachEntityOfKind(const CCABECERAType& header, const CSchemaString& kind, Body&& body) {
  ForEachOccurrence(header, HEADER(Name1), [&](const CSchemaString&) {
    ForEachOccurrence(header, HEADER(teg), [&](const CSchemaString& entity) {
      if (quelta::LogicalAnd(quelta::Equal(entity, kind), quelta::NotEqual(entity, kGroup))
              .ToBool())
        body();
    });
  });
}

void AddRegistry(tavrel::CcegType& ceg, const CCABECERAType& header) {
  ForEachEntityOfKind(header, kRegistry, [&] {
    Build(ceg, &tavrel::CcegType::Addrp, [&](tavrel::Crp& rp) {
      Copy(rp, &tavrel::Crp::Addcp, header, HEADER(cp));
      Copy(rp, &tavrel::Crp::Addcrp, header, HEADER(Name1));
    });
  });
}

void AddNotary(tavrel::CcegType& ceg, const CCABECERAType& header) {
  ForEachEntityOfKind(header, kNotary, [&] {
    Build(ceg, &tavrel::CcegType::Addnot, [&](tavrel::Cnota& notary) {
      Copy(notary, &tavrel::Cnota::Addcp, header, HEADER(cp));
      ForEachOccurrence(header, HEADER(Name1), [&](const CSchemaString& first) {
        ForEachOccurrence(header, HEADER(Name2), [&](const CSchemaString& second) {
          AddValue(notary, &tavrel::Cnota::Addcpb, quelta::Concat(first, second));
        });
      });
      Copy(notary, &tavrel::Cnota::Addcnt, header, HEADER(cnot));
    });
  });
}

// A group of notaries is identified by its province code alone.
void AddGroupCode(tavrel::CcegType& ceg, const CCABECERAType& header) {
  ForEachOccurrence(header, HEADER(cp), [&](const CSchemaString& province) {
    ForEachOccurrence(header, HEADER(teg), [&](const CSchemaString& entity) {
      if (quelta::Equal(entity, kGroup).ToBool())
        AddValue(ceg, &tavrel::CcegType::Addcd, province);
    });
  });
}

void AddEntity(const TAVRELTEXTODocument& document, tavrel::Ccabnr& cab) {
  Build(cab, &tavrel::Ccabnr::Addieg, [&](tavrel::CiegType& ieg) {
    ForEachHeaderRecord(document, [&](const CCABECERAType& header) {
      Copy(ieg, &tavrel::CiegType::Addteg, header, HEADER(teg));
    });
    Build(ieg, &tavrel::CiegType::Addceg, [&](tavrel::CcegType& ceg) {
      ForEachHeaderRecord(document, [&](const CCABECERAType& header) { AddRegistry(ceg, header); });
      ForEachHeaderRecord(document, [&](const CCABECERAType& header) { AddNotary(ceg, header); });
      ForEachHeaderRecord(document,
                          [&](const CCABECERAType& header) { AddGroupCode(ceg, header); });
    });
    ForEachHeaderRecord(document, [&](const CCABECERAType& header) {
      Copy(ieg, &tavrel::CiegType::Addneg, header, HEADER(ngc));
    });
  });
}

// "dfi": the version tag followed by as much of the last file description as fits, or by one
// blank when the header has none.
void AddDescription(const TAVRELTEXTODocument& document, tavrel::CifiType& ifi) {
  bool described = false;
  CSchemaString description;
  ForEachHeaderRecord(document, [&](const CCABECERAType& header) {
    ForEachOccurrence(header, HEADER(dcf), [&](const CSchemaString& text) {
      described = true;
      description = text;
    });
  });
  if (!described)
    description = CSchemaString(u" ");
  const quelta::CSchemaDouble first(1);
  const quelta::CSchemaDouble room(kDescriptionElementLength -
                                   quelta::StringLength(kVersionTag).GetValue());
  AddValue(ifi, &tavrel::CifiType::Adddfi,
           quelta::Concat(kVersionTag, quelta::Substring(description, first, room)));
}

void AddFileData(const TAVRELTEXTODocument& document, tavrel::Ccabnr& cab) {
  Build(cab, &tavrel::Ccabnr::Addifi, [&](tavrel::CifiType& ifi) {
    ForEachHeaderRecord(document, [&](const CCABECERAType& header) {
      CopyDate(ifi, &tavrel::CifiType::Addffi, header, HEADER(fgfa), HEADER(fgfm), HEADER(fgfd));
    });
    ForEachHeaderRecord(document, [&](const CCABECERAType& header) {
      CopyTime(ifi, &tavrel::CifiType::Addhfi, header, HEADER(hgfh), HEADER(hgfm), HEADER(hgfs));
    });
    ForEachHeaderRecord(document, [&](const CCABECERAType& header) {
      Copy(ifi, &tavrel::CifiType::Addtfi, header, HEADER(tfi));
    });
    AddDescription(document, ifi);
    ForEachHeaderRecord(document, [&](const CCABECERAType& header) {
      CopyUnlessFiller(ifi, &tavrel::CifiType::Addnfi, header, HEADER(nfi), kBlanks);
    });
  });
}

void AddPeriod(const TAVRELTEXTODocument& document, tavrel::Ccabnr& cab) {
  Build(cab, &tavrel::Ccabnr::Addiper, [&](tavrel::Ciper& period) {
    ForEachHeaderRecord(document, [&](const CCABECERAType& header) {
      CopyDate(period, &tavrel::Ciper::Addfip, header, HEADER(fipa), HEADER(fipm), HEADER(fipd));
    });
    ForEachHeaderRecord(document, [&](const CCABECERAType& header) {
      CopyDate(period, &tavrel::Ciper::Addffp, header, HEADER(ffpa), HEADER(ffpm), HEADER(ffpd));
    });
  });
}

}  // namespace

void MapHeader(const CMapContext& context, tavrel::CtavrelType& root) {
  const TAVRELTEXTODocument& document = context.GetInputDocument();
  Build(root, &tavrel::CtavrelType::Addcab, [&](tavrel::Ccabnr& cab) {
    AddEntity(document, cab);
    AddFileData(document, cab);
    AddPeriod(document, cab);
    ForEachTailRecord(document, [&](const CCOLAType& tail) {
      Copy(cab, &tavrel::Ccabnr::Addcubi, tail, TREVANTO_FIELD(CCOLAType, n41));
    });
  });
}

}  // namespace trevanto
