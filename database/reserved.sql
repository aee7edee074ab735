-- Reserved rows present in every year database. Persons 1 to 12 are never
-- edited from the persons window; real persons start at 13. Accounts 2 to 4
-- stay unused so that new accounts get codes above 5.

INSERT INTO Person (NoPerson, NameFamily, MoFo, Fax, FirstCostBes, FirstCostBed, TagPar, Etebar) VALUES (1, 'شخص رزرو سيستم 1', 'غيره', 'معمولي', 0, 0, 0, 0);
INSERT INTO Person (NoPerson, NameFamily, MoFo, Fax, FirstCostBes, FirstCostBed, TagPar, Etebar) VALUES (2, 'شخص رزرو سيستم 2', 'غيره', 'معمولي', 0, 0, 0, 0);
INSERT INTO Person (NoPerson, NameFamily, MoFo, Fax, FirstCostBes, FirstCostBed, TagPar, Etebar) VALUES (3, 'شخص رزرو سيستم 3', 'غيره', 'معمولي', 0, 0, 0, 0);
INSERT INTO Person (NoPerson, NameFamily, MoFo, Fax, FirstCostBes, FirstCostBed, TagPar, Etebar) VALUES (4, 'شخص رزرو سيستم 4', 'غيره', 'معمولي', 0, 0, 0, 0);
INSERT INTO Person (NoPerson, NameFamily, MoFo, Fax, FirstCostBes, FirstCostBed, TagPar, Etebar) VALUES (5, 'شخص رزرو سيستم 5', 'غيره', 'معمولي', 0, 0, 0, 0);
INSERT INTO Person (NoPerson, NameFamily, MoFo, Fax, FirstCostBes, FirstCostBed, TagPar, Etebar) VALUES (6, 'شخص رزرو سيستم 6', 'غيره', 'معمولي', 0, 0, 0, 0);
INSERT INTO Person (NoPerson, NameFamily, MoFo, Fax, FirstCostBes, FirstCostBed, TagPar, Etebar) VALUES (7, 'شخص رزرو سيستم 7', 'غيره', 'معمولي', 0, 0, 0, 0);
INSERT INTO Person (NoPerson, NameFamily, MoFo, Fax, FirstCostBes, FirstCostBed, TagPar, Etebar) VALUES (8, 'شخص رزرو سيستم 8', 'غيره', 'معمولي', 0, 0, 0, 0);
INSERT INTO Person (NoPerson, NameFamily, MoFo, Fax, FirstCostBes, FirstCostBed, TagPar, Etebar) VALUES (9, 'شخص رزرو سيستم 9', 'غيره', 'معمولي', 0, 0, 0, 0);
INSERT INTO Person (NoPerson, NameFamily, MoFo, Fax, FirstCostBes, FirstCostBed, TagPar, Etebar) VALUES (10, 'شخص اول دوره', 'غيره', 'معمولي', 0, 0, 0, 0);
INSERT INTO Person (NoPerson, NameFamily, MoFo, Fax, FirstCostBes, FirstCostBed, TagPar, Etebar) VALUES (11, 'انتقال بين حساب ها', 'غيره', 'معمولي', 0, 0, 0, 0);
INSERT INTO Person (NoPerson, NameFamily, MoFo, Fax, FirstCostBes, FirstCostBed, TagPar, Etebar) VALUES (12, 'خريدار نقدي', 'غيره', 'معمولي', 0, 0, 0, 0);

INSERT INTO Hesab (HesabNo, NameHesab, CodeHesab, MojodiBes, MojodiBed, TypeHesab, TagPar) VALUES (1, 'سرمايه اول دوره', 1, 0, 0, 'حساب بانكي', 0);
INSERT INTO Hesab (HesabNo, NameHesab, CodeHesab, MojodiBes, MojodiBed, TypeHesab, TagPar) VALUES (5, 'صندوق', 25, 0, 0, 'حساب بانكي', 0);
