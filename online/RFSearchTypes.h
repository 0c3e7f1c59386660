#pragma once

namespace Riffolo
{
// What an online search asks for; the request sends 1 as "fx", 2 as "psr", 3 as "jam" and nothing else.
enum SearchTarget : int
{
    SearchTargetAll = 0,
    SearchTargetEffect = 1,
    SearchTargetPSR = 2,
    SearchTargetJam = 3
};

// The order of online results; the request sends 0 "popular", 1 "latest", 2 "download".
enum SearchOrder : int
{
    SearchOrderPopular = 0,
    SearchOrderLatest = 1,
    SearchOrderDownload = 2
};
} // namespace Riffolo
