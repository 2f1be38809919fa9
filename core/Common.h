#pragma once
// Number, bit-text, text, path and file routines shared by both programs. None of them needs a
// window; the routines that do (message boxes, images, the folder check, the file-list refresh)
// are declared in CommonGui.h.
//
// Positions are 1-based and counts are in characters, as the callers (taken from the original
// design of the programs) expect. Texts are QString; build files are bytes mapped one byte per
// character (Latin-1), so a file goes back to disk byte for byte.
#include <QString>

// ---- numbers and bit texts ----------------------------------------------------------------
// Keeps the digits of S and reads them as a decimal number ("-1" -> 1, "1.5" -> 15, "" -> 0).
// Throws EConvertError "'<digits>' n'est pas une valeur entière correcte" above 2147483647.
int DigitsToInt(const QString &S);
// The integer part of X without its sign (7.9 -> 7, -2.5 -> 2), read back through DigitsToInt.
int TruncToInt(double X);
// N in base 2, most significant bit first, no leading zeros; "" for N <= 0.
QString IntToBin(int N);
// S read as base 2, most significant bit first; every character but "1" counts as 0.
int BinToInt(const QString &S);
QString RepeatText(const QString &S, int N);
QString ReverseText(const QString &S);

// ---- texts ---------------------------------------------------------------------------------
QString ReplaceAll(const QString &S, const QString &OldPattern, const QString &NewPattern);
QString IntToText(int N);
// General decimal form, at most 15 significant digits, the user's locale decimal separator.
QString RealToText(double X);
QString LeftText(const QString &S, unsigned short N);
QString RightText(const QString &S, unsigned short N);
QString MidText(const QString &S, int Index, int Count);
int LastPos(const QString &S, const QString &Sub);
// True when S reads whole as a 32-bit signed integer (leading blanks, sign, decimal or
// "$"/"x"/"0x" hexadecimal). StrToIntRules gives the value read by the same rules.
bool IsInteger(const QString &S);
// The value of a text that IsInteger accepts; Ok (when given) tells whether it did.
int StrToIntRules(const QString &S, bool *Ok = nullptr);
// A floating-point text with "." as the separator (leading blanks, sign, fraction, exponent);
// Ok tells whether the whole text was one number.
double StrToFloatDot(const QString &S, bool *Ok = nullptr);

// ---- paths ---------------------------------------------------------------------------------
// The platform's path delimiter: "/" here, "\" on Windows. Routines that cut paths accept both.
QChar PathDelimiter();
QString WithTrailingDelimiter(const QString &Path);
QString ExtractDirWithSlash(const QString &Path);
QString GetExtension(const QString &FileName);
QString ExtractBaseName(const QString &FileName, const QString &Ext);
QString ExtractFileNameOnly(const QString &FileName);
// FileName without Ext at its end (ASCII letter case ignored) and without everything up to its
// last platform delimiter. For the names that the programs form themselves (the file list's
// entries, the current build file), where "\" is a character of a name unless the platform
// takes it as its delimiter; ExtractBaseName takes both, for paths from outside.
QString ExtractLocalName(const QString &FileName, const QString &Ext = QString());
// The folder of the running program, absolute, with a trailing delimiter.
QString GetExeDir();
// Makes GetExeDir answer Dir instead (tests run the windows against a temporary program folder);
// an empty Dir gives the program's own folder back.
void SetExeDirForTesting(const QString &Dir);

// ---- build files ---------------------------------------------------------------------------
// Every failure of a build-file operation throws EFileError with the text
// 'Cannot <Action> file "<FileName>": <Reason>', Reason being the system's where it gives one.
[[noreturn]] void RaiseFileError(const QString &Action, const QString &FileName, const QString &Reason);
// The same for a file that cannot be given another name: 'Cannot rename file "<OldName>" to
// "<NewName>": <Reason>'.
[[noreturn]] void RaiseRenameError(const QString &OldName, const QString &NewName, const QString &Reason);

// Replaces the file by one holding exactly the bytes of S (one byte per character). The old file
// is only replaced once the new one is complete and checked; where the folder takes no new file
// but the file itself can be written, it is written in place once the new bytes are known to fit.
// Only a regular file is written. Throws EFileError for every failure, a write that the disk
// refused included, saying where the file keeps its old code; EFileUnconfirmed where the file
// holds the new bytes but the system could not confirm that they reached the disk.
void WriteStringToFile(const QString &FileName, const QString &S);
// Gives the file OldName the name NewName; a file of that name is never replaced. Throws
// EFileError when the system refuses.
void MoveBuildFile(const QString &OldName, const QString &NewName);
// Deletes the file. Throws EFileError when the system refuses.
void RemoveBuildFile(const QString &FileName);
