#pragma once
// Declarations of every class and struct of Foundation, for headers that
// only name them. Written by scripts/forward-headers.py; run it again after
// adding a class.

namespace Foundation {

class AnyObject;
class Archivable;
class ArchiveError;
class Bundle;
class Calendar;
struct CalendarEngine;
struct CalendarRange;
class CharacterSet;
class Clock;
class Data;
struct Date;
struct DateComponents;
class DateFormatter;
struct DateInterval;
class DecodingError;
struct FileAttributes;
class FileError;
class FileManager;
struct FormatArg;
class ISO8601DateFormatter;
struct IndexPath;
class IndexSet;
class JSONError;
struct JSONReadingOptions;
class JSONSerialization;
struct JSONWritingOptions;
class KeyedArchiver;
class KeyedDecoder;
class KeyedUnarchiver;
class Locale;
class ManualClock;
class NSError;
struct NSRange;
class NSRegularExpression;
struct NSTextCheckingResult;
class NSUserActivity;
class NSUserActivityDelegate;
struct Notification;
class NotificationCenter;
class NumberFormatter;
class ObjectIdentity;
class ObserverToken;
class PropertyListError;
class PropertyListSerialization;
class PropertyListValue;
class RegularExpressionError;
class RunLoop;
class ScopedObserver;
class StringsFile;
class SystemClock;
class TimeZone;
class Timer;
class URL;
class URLComponents;
struct URLQueryItem;
class UndoManager;
class UserDefaults;

}  // namespace Foundation
