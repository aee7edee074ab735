-- Covering indexes of the balance and statement sums: each person's movements are read from the
-- index alone. Run when a year is made and again on every opening, so older years get them.
CREATE INDEX IF NOT EXISTS IX_ParDar_PersonSums ON ParDar (NoPerson, Datec, Bed, Bes);
CREATE INDEX IF NOT EXISTS IX_ParDar_Cheques ON ParDar (TypePar, Pass, NoPerson, KhCh, DateCheck, Bed, Bes);
CREATE INDEX IF NOT EXISTS IX_Mizan_BuyerSums ON Mizan (NoBazar, DateR, Cost, Takhfif, KarGar);
CREATE INDEX IF NOT EXISTS IX_Barnameh_OwnerSums ON Barnameh (CodeSaheb, DateR, SafiCost, Keraye, AnotherCost, Takhliye);
CREATE INDEX IF NOT EXISTS IX_Bar_OwnerSums ON Bar (CodeSaheb, TypeBar, DateR, SafiCost, SumForosh, Keraye, AnotherCost, Takhliye);
CREATE INDEX IF NOT EXISTS IX_Kharid_BuyerSums ON Kharid (NoBazar, TagPar, DateR, Cost, Takhfif);
CREATE INDEX IF NOT EXISTS IX_ParDar_ChequesInBox ON ParDar (TypePar, Pass, HesabNo, DateCheck);
