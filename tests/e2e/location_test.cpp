// Where a failure lies: a failure about one record of the source names it on a line of its own
// after the message, by its line (or, in the single-line form, its piece) and its type, and by
// field when the refused value is the text of fields. Each case is a whole run on a small file.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/e2e/fixtures.h"

namespace e2e {
namespace {

// Header, `count` movements of a kind without holders, one record per line from line 2 on.
std::vector<Record> PlainMovements(int count) {
  return WithPlainMovements({Header()}, count);
}

// A transfer signed on a zero date, with its holder.
std::vector<Record> ZeroDateTransfer() {
  return {Movement({{u"ca", "1"}, {u"ffma", "0000"}, {u"ffmm", "00"}, {u"ffmd", "00"}}),
          FinalHolder()};
}

std::string File(std::vector<Record> records, const std::vector<Record>& more) {
  records.insert(records.end(), more.begin(), more.end());
  records.push_back(Tail());
  return InputFile(records);
}

// The single-line form: every record padded to 1000 characters, no line ends.
std::string SingleLine(const std::vector<Record>& records) {
  std::string file;
  for (const Record& record : records)
    file += record.Text() + std::string(1000 - record.Text().size(), ' ');
  return file;
}

// `file` with the byte at `offset` of its line `line` (from 1) replaced by `byte`.
std::string WithByte(std::string file, int line, std::size_t offset, char byte) {
  std::size_t start = 0;
  for (int i = 1; i < line; ++i)
    start = file.find('\n', start) + 1;
  file[start + offset] = byte;
  return file;
}

TEST(LocationTest, FailuresNameTheRecordOfTheSource) {
  const std::string kOutOfRange = "Error: Out of range!\n";
  const std::string kUtf8Warning = "Warning: input encoding set to UTF-8\n";
  const std::string kNotConvertible = "Error: Values are not convertable\n";
  const std::string kOutOfPlace =
      "Exception: El fichero de origen contiene un registro fuera de lugar\n";
  struct Case {
    const char* name;
    std::string input;
    std::string err;
  } cases[] = {
      {"zero signing date under a transfer, first group",
       File(PlainMovements(3), ZeroDateTransfer()),
       kOutOfRange + "Registro en la linea 5 del fichero de origen (tipo 41), campos ffma, ffmm, "
                     "ffmd: \"0000-00-00\"\n"},
      {"the same in the third group", File(PlainMovements(230), ZeroDateTransfer()),
       kOutOfRange + "Registro en la linea 232 del fichero de origen (tipo 41), campos ffma, "
                     "ffmm, ffmd: \"0000-00-00\"\n"},
      {"a letter in a number field of a movement",
       File(PlainMovements(1), {Movement({{u"a40", "X"}})}),
       kNotConvertible +
           "Registro en la linea 3 del fichero de origen (tipo 41), campo a40: \"X\"\n"},
      {"a letter in a number field of a final holder",
       File(PlainMovements(1),
            {Movement({{u"ca", "1"}}), FinalHolder(), FinalHolder({{u"od", "0X"}})}),
       kNotConvertible +
           "Registro en la linea 5 del fichero de origen (tipo 46), campo od: \"0X\"\n"},
      {"blank lines count as lines", "\r\n" + File(PlainMovements(1), {Movement({{u"a40", "X"}})}),
       kNotConvertible +
           "Registro en la linea 4 del fichero de origen (tipo 41), campo a40: \"X\"\n"},
      // Groups are built ahead of their turn; the third one's warning must not come out.
      {"a UTF-8 file failing in its second group",
       "\xEF\xBB\xBF" + File(PlainMovements(150), WithPlainMovements(ZeroDateTransfer(), 150)),
       kUtf8Warning + kUtf8Warning + kUtf8Warning + kOutOfRange +
           "Registro en la linea 152 del fichero de origen (tipo 41), campos ffma, ffmm, ffmd: "
           "\"0000-00-00\"\n"},
      {"a misplaced tail", File(PlainMovements(2), {Tail(), Movement()}),
       kOutOfPlace + "Registro en la linea 4 del fichero de origen (tipo 90)\n"},
      {"a lone carriage return", WithByte(File(PlainMovements(3), {}), 3, 40, '\r'),
       "Exception: El fichero de origen contiene retornos de carro sin salto de linea\n"
       "Registro en la linea 3 del fichero de origen (tipo 41)\n"},
      {"a NUL byte", WithByte(File(PlainMovements(3), {}), 4, 40, '\0'),
       "Exception: El fichero de origen contiene caracteres nulos\n"
       "Registro en la linea 4 del fichero de origen (tipo 41)\n"},
      {"an unknown record type", WithByte(File(PlainMovements(3), {}), 3, 1, '2'),
       "Exception: El fichero de origen contiene un registro de tipo desconocido\n"
       "Registro en la linea 3 del fichero de origen (tipo 42)\n"},
      {"the single-line form",
       SingleLine({Header(), Movement({{u"ca", "2"}}), Movement({{u"a40", "X"}}), Tail()}),
       kNotConvertible + "Registro en la pieza 3 (desplazamiento 2000) del fichero de origen "
                         "(tipo 41), campo a40: \"X\"\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Conversion conversion = Convert(c.input);
    EXPECT_EQ(conversion.exitCode, 1);
    EXPECT_EQ(conversion.err, c.err);
  }
}

}  // namespace
}  // namespace e2e
