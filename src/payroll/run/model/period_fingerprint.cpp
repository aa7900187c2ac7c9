#include "payroll/run/model/period_fingerprint.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <string>
#include <utility>

#include "value/row.h"

namespace rd {

namespace {

// The kinds of record, so that a receipt never hashes like a line of the same words.
enum RecordKind : std::uint64_t { kHeader = 1, kReceipt, kLine, kLeave };

// MurmurHash3's 64-bit finalizer: every bit of the input reaches every bit of the output.
std::uint64_t mix(std::uint64_t k) {
  k ^= k >> 33;
  k *= 0xFF51AFD7ED558CCDULL;
  k ^= k >> 33;
  k *= 0xC4CEB9FE1A85EC53ULL;
  k ^= k >> 33;
  return k;
}

// A 128-bit hash of one record, fed field by field in a fixed order. Its rounds are those of
// MurmurHash3 x64/128 over the fields' 64-bit words; a text is fed as its length and then its
// bytes, so that no two different sequences of fields give the same words.
class RecordHash {
 public:
  explicit RecordHash(RecordKind kind) : h1_(kind), h2_(~std::uint64_t{kind}) {}

  // Numbers compare as they do in C++: 0 and -0 alike.
  void add(double v) { word(v == 0 ? 0 : std::bit_cast<std::uint64_t>(v)); }
  void add(int n) { word(static_cast<std::uint64_t>(static_cast<std::int64_t>(n))); }
  void add(bool b) { word(b ? 1 : 0); }
  void add(const Date& d) { add(d.ymd()); }
  void add(const std::string& text) {
    word(text.size());
    for (std::size_t i = 0; i < text.size(); i += 8) {
      std::uint64_t bits = 0;
      std::memcpy(&bits, text.data() + i, std::min<std::size_t>(8, text.size() - i));
      word(bits);
    }
  }
  void add(const Value& v) {
    word(static_cast<std::uint64_t>(v.type()));
    switch (v.type()) {
      case ValueType::Nil:
        break;
      case ValueType::Number:
        add(v.number());
        break;
      case ValueType::Text:
        add(v.text());
        break;
      case ValueType::Date:
        add(v.date());
        break;
      case ValueType::Logical:
        add(v.logical());
        break;
    }
  }
  void add(const Row& row) {
    word(row.size());
    for (const auto& entry : row) {
      add(entry.first);
      add(entry.second);
    }
  }
  template <class... Fields>
  requires(sizeof...(Fields) > 1) void add(const Fields&... fields) { (add(fields), ...); }

  // The record's two halves.
  std::pair<std::uint64_t, std::uint64_t> finish() {
    if (pending_) round(k_, 0);
    h1_ ^= words_;
    h2_ ^= words_;
    h1_ += h2_;
    h2_ += h1_;
    h1_ = mix(h1_);
    h2_ = mix(h2_);
    h1_ += h2_;
    h2_ += h1_;
    return {h1_, h2_};
  }

 private:
  void word(std::uint64_t w) {
    ++words_;
    if (!pending_) {
      k_ = w;
      pending_ = true;
      return;
    }
    round(k_, w);
    pending_ = false;
  }
  void round(std::uint64_t k1, std::uint64_t k2) {
    constexpr std::uint64_t c1 = 0x87C37B91114253D5ULL, c2 = 0x4CF5AD432745937FULL;
    k1 *= c1;
    k1 = std::rotl(k1, 31);
    k1 *= c2;
    h1_ ^= k1;
    h1_ = std::rotl(h1_, 27);
    h1_ += h2_;
    h1_ = h1_ * 5 + 0x52DCE729;
    k2 *= c2;
    k2 = std::rotl(k2, 33);
    k2 *= c1;
    h2_ ^= k2;
    h2_ = std::rotl(h2_, 31);
    h2_ += h1_;
    h2_ = h2_ * 5 + 0x38495AB5;
  }

  std::uint64_t h1_, h2_;
  std::uint64_t k_ = 0;  // a word waiting for the second of its round
  bool pending_ = false;
  std::uint64_t words_ = 0;
};

// Each of the following names every field of its record, so that a field added to the record
// fails to compile here until it is hashed or left out on purpose.

void addFields(RecordHash& h, const PeriodHeader& p) {
  const auto& [NroLiq, NroLiqLibroLey, NomLiq, F_Ref, Period, Banco, Ult_Dep, Per_Liq, F_Pago,
               FRubrica, Per_Pago, HRec, lMejRemSem, lGanancias, lAsiento, DesdeNroLiq,
               NroLiqNotas] = p;
  h.add(NroLiq, NroLiqLibroLey, NomLiq, F_Ref, Period, Banco, Ult_Dep, Per_Liq, F_Pago, FRubrica,
        Per_Pago, HRec, lMejRemSem, lGanancias, lAsiento, DesdeNroLiq, NroLiqNotas);
}

// Left out: the mark that the next save writes the receipt (lModificado), what its amounts were
// evaluated with, its stored row holds, its situation was stored for and its family counted at
// (evaluadoCon, filaGuardada, mesSituacion, familiaAl): no data of their own.
void addFields(RecordHash& h, const ReceiptHeader& r) {
  const auto& [nBaja, lModificado, nGrabado, Legajo, Nom, Suj_Ret, Sal_Fam, Hab_Exe, Tot_Ret,
               Redond, Total, Nro_Rec, Vaca, Agui, cNomCat, cNomSec, cNomCar, cNomLug, DiasTra,
               SitRev1, IniRev1, SitRev2, IniRev2, SitRev3, IniRev3, nSitRevGrabada, CodSitu, CUIL,
               Dom, TipOper, Notas, ECivil, Cat, Sec, Car, Lug, F_Ing, F_Rec, F_Egr, Basico, Pago,
               Reb_Prom, CodObra, cNomObra, AFJP, cNomAFJP, PciaTrab, MJ, CodSind, Apo_Adic,
               Convenc, CodCond, CodAct, TrabAgrop, Pcia, F_Nac, PciaLoc, cFormulaCat,
               lActualizaCat, BasicoAnt, FAMILIARESACARGO, CONYUGE, HIJOS, HIJOSMENORES18,
               HIJOSMAYORES18, HIJOSCONDISCAPACIDAD, CONCUBINA, CONCUBINO, ADHERENTES, CodCon,
               AdmPubPci, CBU, Suc, AfilSind, ConSegCol, GCIASFAMILIARESACARGO, GCIASCONYUGE,
               GCIASHIJOS, GCIASHIJOSMENORES18, GCIASHIJOSMAYORES18, GCIASHIJOSCONDISCAPACIDAD,
               GCIASCONCUBINA, GCIASCONCUBINO, GCIASADHERENTES, DiasAntig, lZonaLey23272, D1242Art2,
               D1242Art5, CP, Hs_Jornada, evaluadoCon, filaGuardada, mesSituacion, familiaAl] = r;
  h.add(nBaja, nGrabado, Legajo, Nom, Suj_Ret, Sal_Fam, Hab_Exe, Tot_Ret, Redond, Total, Nro_Rec,
        Vaca, Agui, cNomCat, cNomSec, cNomCar, cNomLug, DiasTra, SitRev1, IniRev1, SitRev2, IniRev2,
        SitRev3, IniRev3, nSitRevGrabada, CodSitu, CUIL, Dom, TipOper, Notas, ECivil, Cat, Sec, Car,
        Lug, F_Ing, F_Rec, F_Egr, Basico, Pago, Reb_Prom, CodObra, cNomObra, AFJP, cNomAFJP,
        PciaTrab, MJ, CodSind, Apo_Adic, Convenc, CodCond, CodAct, TrabAgrop, Pcia, F_Nac, PciaLoc,
        cFormulaCat, lActualizaCat, BasicoAnt, FAMILIARESACARGO, CONYUGE, HIJOS, HIJOSMENORES18,
        HIJOSMAYORES18, HIJOSCONDISCAPACIDAD, CONCUBINA, CONCUBINO, ADHERENTES, CodCon, AdmPubPci,
        CBU, Suc, AfilSind, ConSegCol, GCIASFAMILIARESACARGO, GCIASCONYUGE, GCIASHIJOS,
        GCIASHIJOSMENORES18, GCIASHIJOSMAYORES18, GCIASHIJOSCONDISCAPACIDAD, GCIASCONCUBINA,
        GCIASCONCUBINO, GCIASADHERENTES, DiasAntig, lZonaLey23272, D1242Art2, D1242Art5, CP,
        Hs_Jornada);
}

// Left out: the save mark (lModificado), the line's position in the period's list (nPosTmp) and
// the explanation of its last evaluation with the fingerprint it was written from.
void addFields(RecordHash& h, const ConceptLine& l) {
  const auto& [nBaja, nGrabado, lModificado, Legajo, Concep, Unidad, ValUni, Import, Suj_Ret,
               Sal_Fam, Hab_Exe, Retenc, Redond, nPosTmp, TipCon, Puente, nOrden, nImpVaca,
               nImpAgui, Nom, Gcias, IndRec, ValGen, CtaDebe, CtaHaber, InfCan, InfUni, Formula,
               FormuCant, FormuUnit, Tope, cDetalle, nConcepGrabado, Proporcionar, detalleHuella] =
      l;
  h.add(nBaja, nGrabado, Legajo, Concep, Unidad, ValUni, Import, Suj_Ret, Sal_Fam, Hab_Exe, Retenc,
        Redond, TipCon, Puente, nOrden, nImpVaca, nImpAgui, Nom, Gcias, IndRec, ValGen, CtaDebe,
        CtaHaber, InfCan, InfUni, Formula, FormuCant, FormuUnit, Tope, nConcepGrabado,
        Proporcionar);
}

void addFields(RecordHash& h, const Row& leave) {
  h.add(leave);
}

}  // namespace

PeriodFingerprint::PeriodFingerprint(const PeriodHeader& header, const PayrollRunState& run) {
  auto sum = [this](RecordKind kind, const auto& record) {
    RecordHash h(kind);
    addFields(h, record);
    const auto [low, high] = h.finish();
    low_ += low;
    high_ += high;
  };
  sum(kHeader, header);
  for (const ReceiptHeader& r : run.lists.aRecibos) sum(kReceipt, r);
  for (const ConceptLinePtr& l : run.lists.aTmpRec) sum(kLine, *l);
  for (const Row& leave : run.aLicen) sum(kLeave, leave);
}

}  // namespace rd
